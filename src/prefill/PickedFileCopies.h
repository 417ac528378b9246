#pragma once
// The files a person picked with Browse that the program copied into its own work folder to
// read (the roll-over's and the record-keeping import's). The work folder is out of the
// person's sight: the lists show, and the boxes name, the file where it was picked, while the
// copy is what is read.
#include <map>
#include <string>

namespace ovix {

class TPickedFileCopies {
 public:
  // `copy` was made of `picked`; a copy made again under its name is of the file picked last.
  void Remember(const std::string& copy, const std::string& picked) { picked_[copy] = picked; }
  // The file picked of a listed copy; any other listed file (one found where it is) is itself.
  std::string PickedFileOf(const std::string& listed) const {
    const auto it = picked_.find(listed);
    return it != picked_.end() ? it->second : listed;
  }
  void Clear() { picked_.clear(); }

 private:
  std::map<std::string, std::string> picked_;
};

// The box that tells of a picked file copied and listed, by the name picked.
inline std::string CopiedAndListedMessage(const std::string& picked) {
  return "Ovix has copied the file " + picked + " to its own folder and listed it. The file stays where it is.";
}

}  // namespace ovix
