#pragma once
// The navigator's data: the table of contents of the interview, a fixed list of topics
// (Welcome, Personal details, Income, ...) each with its items, every entry tied to the
// screen that starts it; the lookup from any screen number to its entry; and the one
// instance through which the program reaches the list. Window-free: the navigator frame
// (shell/NavigatorFrame.h) shows it as a tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ovix::shell {

class TNavigatorItem {
 public:
  // An entry is only ever made with its values.
  TNavigatorItem(std::string questionNumber, std::string caption, int screenId);
  virtual ~TNavigatorItem() = default;
  TNavigatorItem(const TNavigatorItem&) = delete;
  TNavigatorItem& operator=(const TNavigatorItem&) = delete;

  // "fQuestionNumber: '1'; fCaption: 'Salary and wages'; fScreenId: 501; fEnabled: True;
  // fSelected: False"; a topic adds its item count.
  virtual std::string AsText() const;

  const std::string& GetCaption() const { return fCaption; }
  // The entry as a title reads it: "20 - Rent", or the caption alone without a number.
  std::string Title() const { return fQuestionNumber.empty() ? fCaption : fQuestionNumber + " - " + fCaption; }
  const std::string& GetQuestionNumber() const { return fQuestionNumber; }
  int ScreenId() const { return fScreenId; }
  int GetSection() const { return fScreenId / 100; }
  bool GetEnabled() const { return fEnabled; }
  bool GetSelected() const { return fSelected; }
  void SetSelected(bool value) { fSelected = value; }
  virtual bool IsTopic() const { return false; }

 protected:
  std::string fQuestionNumber;
  std::string fCaption;
  int fScreenId;
  bool fEnabled = true;
  bool fSelected = false;
};

// The return item code of an entry ("Y01", "D04", "MF" ...) for the summaries' status; empty
// for an entry that is not one of the return's items.
std::string ItemCodeOf(const TNavigatorItem& item);

class TNavigatorTopic final : public TNavigatorItem {
 public:
  // A topic has no question number.
  TNavigatorTopic(std::string caption, int screenId);
  std::string AsText() const override;
  bool IsTopic() const override { return true; }

  TNavigatorItem* AddItem(std::string questionNumber, std::string caption, int screenId);
  int ItemCount() const { return static_cast<int>(fItems.size()); }
  TNavigatorItem* GetItem(int index) const { return fItems.at(static_cast<std::size_t>(index)).get(); }
  bool HasItems() const { return !fItems.empty(); }
  bool HasSelectedItem() const;
  bool ContainsItem(const TNavigatorItem* item) const;

 private:
  std::vector<std::unique_ptr<TNavigatorItem>> fItems;
};

class TCustomNavigatorData {
 public:
  virtual ~TCustomNavigatorData() = default;
  TCustomNavigatorData(const TCustomNavigatorData&) = delete;
  TCustomNavigatorData& operator=(const TCustomNavigatorData&) = delete;

  TNavigatorTopic* AddTopic(std::string caption, int screenId);
  int TopicCount() const { return static_cast<int>(topics_.size()); }
  TNavigatorTopic* GetTopic(int index) const { return topics_.at(static_cast<std::size_t>(index)).get(); }

  // The topic or item with the largest screen number not above the given one (of two
  // with one number the first met, a topic before its items), provided it lies in the
  // same section; nullptr otherwise.
  TNavigatorItem* FindItemByScreenId(int screenId) const;
  // The topic whose items hold the item; nullptr for a topic or an unknown entry.
  TNavigatorTopic* FindTopicOf(const TNavigatorItem* item) const;
  void SetAllSelected(bool value);
  // Selects the item alone, and its topic with it.
  void SelectItem(TNavigatorItem* item);
  // Red, green and blue 235, as 0xRRGGBB.
  static constexpr std::uint32_t BackgroundColor() { return 0xEBEBEB; }

 protected:
  TCustomNavigatorData() = default;
  // Fills the list; a subclass's constructor calls it once.
  virtual void BuildTopics() = 0;

 private:
  std::vector<std::unique_ptr<TNavigatorTopic>> topics_;
};

// The program's topics, built once on first use with the text variables of the year
// substituted, and kept until the program ends.
class TOvixNavigatorData final : public TCustomNavigatorData {
 public:
  static TOvixNavigatorData& Instance();
  static void ReleaseInstance();

 private:
  TOvixNavigatorData();
  void BuildTopics() override;
};

}  // namespace ovix::shell
