#pragma once
// The cipher of the return data file: a 16-byte key derived from the digits of the tax
// file number, and two-key Triple-DES streams with a counted last block (CBC with an
// encrypted initial block for this year's files, ECB for last year's).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ovix {

using ByteBuffer = std::vector<std::uint8_t>;

// Raised by the streams for input that does not hold whole blocks.
class ECipherException : public std::runtime_error {
 public:
  ECipherException() : std::runtime_error("Invalid file format") {}
};

// The digest of the key text (any length, may be empty); n is 16 or 32 (at most 256).
ByteBuffer DeriveFileKey(const std::string& keyText, std::size_t n);

// How a decrypted stream ended: whether the input was whole blocks, and whether its
// counted last block was as encrypting makes it (a count of 0 to 7 and zeros after the
// counted bytes). A wrong key or damage shows here, but decryption still finishes.
struct TStreamEnd {
  bool wholeBlocks = true;
  bool lastBlockWellFormed = true;
};

// Whole-buffer transforms with a 16-byte key (K1 = bytes 0-7, K2 = bytes 8-15).
// Encrypting in CBC draws the initial block from the program's random source. Decrypting
// reports how the stream ended into `end` when given.
ByteBuffer TripleDesCbcStream(const ByteBuffer& input, const ByteBuffer& key16, bool encrypt,
                              TStreamEnd* end = nullptr);
// A CBC stream encrypted where it lies, without a copy: `buffer` holds kCbcHeadBytes bytes
// of room for the initial block and then the plain bytes, and becomes the whole stream
// (the counted last block is added at its end).
constexpr std::size_t kCbcHeadBytes = 8;
void TripleDesCbcEncryptInPlace(ByteBuffer& buffer, const ByteBuffer& key16);
ByteBuffer TripleDesEcbStream(const ByteBuffer& input, const ByteBuffer& key16, bool encrypt,
                              TStreamEnd* end = nullptr);

// The characters '0' to '9' of a text, in order.
std::string KeyDigits(const std::string& text);

}  // namespace ovix
