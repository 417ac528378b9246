// A stand-in for the maker's secure-communication library. It exports the one routine the
// program calls and answers every request kind the way Fiscora does: tax file number
// verification, registration, the lodgment token, the lodgment, the pre-fill download
// ("ALL") and the Medicare statement ("HIC").
//
// A test chooses failures through the environment variable FISCORA_PEER_SCENARIO, a list
// of name=value directives separated by ";":
//   result=N      answer with result code N (the reply is otherwise built as usual)
//   slotN=text    set reply slot N to the text after the request was handled
//   hexslotN=HEX  the same with the bytes HEX spells, two hexadecimal digits a byte (any
//                 byte but zero: control characters, bytes that are no letter)
//   slotkind=K    the two above only for requests of kind K
//   nullslotN=1   set reply slot N to a null pointer
//   notice=text   the information notice in the kind's notice slot
//   throw=1       the routine raises an exception
//   unknown=TFN   that tax file number is not on the database (code 2081)
//   firsttime=1   verification reports a first-time lodger
//   lodged=1      a lodgment for this tax file number is already recorded (code 3003)
//   lodgeresult=N the lodgment request (only) fails with code N and a scripted message
// and for the Medicare statement ("HIC"):
//   statement=NAME  the statement sent: "one" (the default: one patient, one service),
//                   "family" (two patients of two services each), "empty", "unreadable"
//                   (a record type the reader does not know) or "badamount" (a charge that
//                   is no amount)
//   hicresult=N     the request fails with Medicare result code N and the peer's message
//   adult=N         the person of IRN N on the card is 18 or older: ticking N gives 6016
// and for the pre-fill download ("ALL"):
//   dated=TEXT    the date of the data of every source that has some (default today)
//   only=CL,BI    only these sources have data; the others answer "No data available"
//   childcare=1   the child care source has data too
//   cl22=1        Centrelink reports a payment that belongs to other income (item 22)
//   emg=1         Centrelink reports an emergency payment, a payment of no item
//   bad=CODE      the data of that source does not read (CL, BI, MFD, SD, CCR, BB)
//   holders=TEXT  the number of holders of the bank account
// and, for any kind, a hostile library:
//   block=MS        the call waits MS milliseconds (or until FiscoraPeerRelease) and then
//                   answers as usual
//   crash=1         the call writes through a null pointer: the process goes down
//   garbage=SEED    a successful reply for the right tax file number whose other slots
//                   hold random bytes (of up to 300 characters) drawn from SEED
//   long=N:LEN      reply slot N holds LEN characters
//   unterminated=N  reply slot N runs into memory the process cannot read without a
//                   terminating zero
//   wild=N          reply slot N points at an address nothing is mapped at
//   edgeN=text      reply slot N holds the text, its terminating zero the last byte the
//                   process can read
//   hostilekind=K   the five above only for requests of kind K
//   startmask=OCT   the library sets the process's file-creation mask to OCT (octal) as
//                   it starts (when the scenario is set before it is loaded) and in each call
//
// Everything the peer gives out is derived from the request, so that nothing needs to be
// kept between loads: the password and the token follow from the tax file number.
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lodgment/ReferencePayloadCipher.h"
#include "lodgment/ServerProtocol.h"

#define PEER_EXPORT extern "C" __attribute__((visibility("default")))

namespace fiscora_peer {

using ovix::lodgment::ServerSlotCount;

// The peer's own RSA key pair (1,024 bits), made for these tests only.
const char* const PrivateKeyPem =
    "-----BEGIN RSA PRIVATE KEY-----\n"
    "MIICXQIBAAKBgQDi56082C+wtencoyiSJbVehoyCTaZs4fVNwR4byJqi5+rJLI4Y\n"
    "xfZILg59IbpEwd5470D2n+vedS6LY+p/6JJv7EDecFo6pWSmxJWhdkuha82d6lOi\n"
    "fLyDz2xQby806f/phNFyvd0m5oA04I8XzsPFfK6T8qTjZ9JDoyuKu2J5EQIDAQAB\n"
    "AoGBAKKqolg3R+EwWOqzEVfMrryIStzzW/c8+kX2x2X1p15YUspMJcZ+zPOsCPkO\n"
    "H+JA9gPOyczEkyzU5zxIsglmqus2PefIJSpUfRV9JvH4fbIHbje0gfnIsn3cLHke\n"
    "bFkAqW7ia1AONpOzAnm4/O1XvilRCetYUAbIIle6fGH1+72RAkEA+OAeS/TG083f\n"
    "lJlQKsVdaNbip5+RI4jsSGHjP1tuPbEKblK6Yv5yLnWWpzeR4wuxbv8U7OwMiEwl\n"
    "Azhl4mft9QJBAOlmjET/I1pfdO0KH8TIjuHv+WksazeJl6eXBQ+r5OW8YMZrLaBM\n"
    "4BJX2FaQyx9AOKFJRmW6PTpDAfyo//1y8S0CQQDlQAWIcCzqk/y89FDNZUp7NV5J\n"
    "jAn1Er6cmlbrWLx+5WM3Zss8PyhMtZKV6/FdlLrYBO5wo6uTrZh2k+/+E0A1AkA8\n"
    "ajL82R4JkpPtl6VJhrCVg0yIENtf8Nm0o77Ho7MIVI6oTa3txHhrxxlUrv4lBLaj\n"
    "6Rez1VVr81RcVlKNBGexAkBk0xoij/8/W6/lTciXB0laEcaJvXMiOaYF/L4eRPUj\n"
    "lT+3J3JrhJu4aAsSPHktQvqPByHrw6kywi60CJ9/SLuE\n"
    "-----END RSA PRIVATE KEY-----\n"    ;

std::array<std::string, ServerSlotCount> ReplyTexts;
// A blocked call waits for this.
std::mutex BlockMutex;
std::condition_variable BlockSignal;
bool Released = false;
int Blocked = 0;
std::array<std::string, ServerSlotCount> LastRequest;
std::atomic<int> CallCount{0};
// The last lodgment as the peer read it: the pass phrase recovered with the private key,
// and the lodgment file decrypted under the key derived from it.
std::string LastPassPhrase;
std::string LastPayloadHex;
std::string LastPayload;

// Decrypts the payload with the pass phrase and checks that it is a VRX lodgment file:
// tagged lines that start with "^" and end with the closing "^ZZZ".
bool OpenPayload(const std::vector<unsigned char>& payload, const std::string& passPhrase, std::string& text) {
  std::vector<unsigned char> plain;
  if (!ovix_reference_cipher::Decrypt(payload, ovix_reference_cipher::Key(passPhrase), plain)) return false;
  text.assign(plain.begin(), plain.end());
  const std::string end = "^ZZZ";
  return text.size() > end.size() && text[0] == '^' && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::map<std::string, std::string> Scenario() {
  std::map<std::string, std::string> out;
  const char* env = std::getenv("FISCORA_PEER_SCENARIO");
  if (!env) return out;
  std::string s(env);
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find(';', start);
    if (end == std::string::npos) end = s.size();
    const std::string item = s.substr(start, end - start);
    const auto eq = item.find('=');
    if (eq != std::string::npos) out[item.substr(0, eq)] = item.substr(eq + 1);
    start = end + 1;
  }
  return out;
}

// A library that changes the file-creation mask of the process it runs in.
void SetScenarioMask() {
  const auto scenario = Scenario();
  if (const auto it = scenario.find("startmask"); it != scenario.end()) {
    ::umask(static_cast<mode_t>(std::strtol(it->second.c_str(), nullptr, 8)));
  }
}
__attribute__((constructor)) void SetMaskAtStart() { SetScenarioMask(); }

std::string Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr);
  std::string out;
  char buf[3];
  for (unsigned i = 0; i < len; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", digest[i]);
    out += buf;
  }
  return out;
}

bool ValidTfn(const std::string& tfn) {
  static const int w9[] = {1, 4, 3, 7, 5, 8, 6, 9, 10};
  static const int w8[] = {10, 7, 8, 4, 6, 3, 5, 1};
  if (tfn.size() != 8 && tfn.size() != 9) return false;
  const int* w = tfn.size() == 9 ? w9 : w8;
  int sum = 0;
  for (std::size_t i = 0; i < tfn.size(); ++i) {
    if (tfn[i] < '0' || tfn[i] > '9') return false;
    sum += (tfn[i] - '0') * w[i];
  }
  return sum % 11 == 0;
}

std::string PasswordFor(const std::string& tfn) { return Md5Hex("password:" + tfn).substr(0, 16); }
std::string TokenFor(const std::string& tfn) { return "TK" + Md5Hex("token:" + tfn).substr(0, 14); }
std::string TokenCheckFor(const std::string& tfn) { return Md5Hex("check:" + TokenFor(tfn)).substr(0, 8); }

std::string Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
  return buf;
}

std::string NowTime() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

struct KeyParts {
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  BIGNUM* d = nullptr;
  ~KeyParts() {
    BN_free(n);
    BN_free(e);
    BN_clear_free(d);
  }
};

bool LoadKey(KeyParts& k) {
  BIO* bio = BIO_new_mem_buf(PrivateKeyPem, -1);
  EVP_PKEY* pkey = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!pkey) return false;
  const bool ok = EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &k.n) == 1 &&
                  EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_E, &k.e) == 1 &&
                  EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_D, &k.d) == 1;
  EVP_PKEY_free(pkey);
  return ok;
}

std::string Hex(const std::vector<unsigned char>& bytes) {
  std::string out;
  char buf[3];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    out += buf;
  }
  return out;
}

bool FromHex(const std::string& hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = hex[i + k];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else return false;
    }
    out.push_back(static_cast<unsigned char>(v));
  }
  return true;
}

void AppendLength(std::vector<unsigned char>& out, std::size_t len) {
  if (len < 0x80) {
    out.push_back(static_cast<unsigned char>(len));
  } else if (len < 0x100) {
    out.push_back(0x81);
    out.push_back(static_cast<unsigned char>(len));
  } else {
    out.push_back(0x82);
    out.push_back(static_cast<unsigned char>(len >> 8));
    out.push_back(static_cast<unsigned char>(len));
  }
}

// The public key as the token reply carries it: a sequence of the modulus and the public
// exponent, each integer least significant byte first, in hexadecimal, followed by two
// further digits that the reader ignores.
std::string PublicKeyText() {
  KeyParts k;
  if (!LoadKey(k)) return {};
  auto le = [](const BIGNUM* b) {
    std::vector<unsigned char> v(static_cast<std::size_t>(BN_num_bytes(b)));
    BN_bn2lebinpad(b, v.data(), static_cast<int>(v.size()));
    return v;
  };
  std::vector<unsigned char> body;
  for (const BIGNUM* b : {k.n, k.e}) {
    const auto v = le(b);
    body.push_back(0x02);
    AppendLength(body, v.size());
    body.insert(body.end(), v.begin(), v.end());
  }
  std::vector<unsigned char> out{0x30};
  AppendLength(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  return Hex(out) + "00";
}

// Recovers the pass phrase from the 128-byte key block (least significant byte first).
bool DecryptPassPhrase(const std::string& keyHex, std::string& passPhrase) {
  std::vector<unsigned char> block;
  if (!FromHex(keyHex, block) || block.size() != 128) return false;
  KeyParts k;
  if (!LoadKey(k)) return false;
  BIGNUM* c = BN_lebin2bn(block.data(), static_cast<int>(block.size()), nullptr);
  BIGNUM* m = BN_new();
  BN_CTX* ctx = BN_CTX_new();
  bool ok = c && m && ctx && BN_cmp(c, k.n) < 0 && BN_mod_exp(m, c, k.d, k.n, ctx) == 1;
  std::vector<unsigned char> plain(128);
  if (ok) ok = BN_bn2lebinpad(m, plain.data(), 128) == 128;
  BN_CTX_free(ctx);
  BN_clear_free(m);
  BN_free(c);
  if (!ok || plain[127] != 0x00 || plain[126] != 0x02) return false;
  int sep = -1;
  for (int i = 125; i >= 0; --i)
    if (plain[static_cast<std::size_t>(i)] == 0) {
      sep = i;
      break;
    }
  if (sep < 0) return false;
  passPhrase.assign(plain.begin(), plain.begin() + sep);
  return true;
}

// Sample pre-fill data, one text per source.
const char* const CentrelinkAllowances = "1|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.50|412.00|0.00|0.00|NSA|\r\n";
const char* const CentrelinkPensions = "2|AGE PENSION|2006/07/01|2006/12/31|3100.00|0.00|0.00|0.00|AGE|\r\n";
const char* const CentrelinkOtherIncome = "3|EDUCATION ENTRY PAYMENT|2006/09/01|2006/09/30|208.00|0.00|0.00|0.00|EEP|\r\n";
const char* const CentrelinkEmergency = "4|CRISIS PAYMENT|2007/02/01|2007/02/07|310.00|0.00|0.00|0.00|EMG|\r\n";
const char* const BankInterestStart = "BankInterest|Harbour Bank|Everyday Saver|062000 12345678|Savings|245.60|122.80|0.00|0.00|";
const char* const ManagedFunds =
    "ManagedFundDistribution|Harbour Funds|Growth Fund|MF7781|"
    "1200.00|1200.00|0.00|0.00|310.25|310.25|0.00|0.00|0.00|0.00|0.00|0.00|"
    "400.00|400.00|200.00|200.00|50.00|50.00|0.00|0.00|5.00|5.00|0.00|0.00|1|\r\n";
const char* const Shares =
    "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|0.00|0.00|420.00|420.00|180.00|180.00|0.00|0.00|1|\r\n";
const char* const BabyBonus =
    "BabyBonus|Sam|Lee|Citizen|Alex||Citizen||12/March/2004|12/March/2004||2003|42000.00|6500.00|\r\n";
const char* const ChildCare =
    "Child|4001234567|Citizen|Sam|Lee|1200.50|5230.00|5230.00|\r\n"
    "Period|MET|01/07/2006|31/12/2006|\r\n"
    "Period|NOT|01/01/2007|30/06/2007|\r\n";

// The data of a source that does not read, each in its own way.
std::string BadData(const std::string& code) {
  if (code == "CL") return "1|NEWSTART ALLOWANCE|01/07/2006|30/06/2007|5230.50|412.00|0.00|0.00|NSA|\r\n";
  if (code == "BI") return std::string(BankInterestStart) + "1|\r\n" +
                           "BankInterest|Harbour Bank|Term Deposit|062000 99887766|TD|1,245.60|1,245.60|0.00|0.00|1|\r\n";
  if (code == "MFD") return "ManagedFund|Harbour Funds|Growth Fund|MF7781|\r\n";
  if (code == "SD") return "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|0.00|\r\n";
  if (code == "CCR") return "Child|4001234567|Citizen|Sam|Lee|1200.50|lots|5230.00|\r\n";
  if (code == "BB") return "BabyBonus|Sam|Lee|\r\n";
  return {};
}

const char* const HicStatement =
    "1|77|Stmt|2||Jo|Cit||01.07.2006|30.06.2007|||3|Medical|120.00|85.55|34.45|0|";
const char* const HicFamilyStatement =
    "1|4021|Jo Citizen|"
    "2||Jo|Citizen||01.07.2006|30.06.2007|||3|GP consultation|120.00|85.55|34.45|0.00|3|Pathology|210.00|160.00|50.00|0.00|"
    "2||Sam|Citizen||01.07.2006|30.06.2007|||3|Specialist|300.00|150.00|150.00|0.00|3|Radiology|95.50|60.25|0.00|35.25|";

std::string HicStatementNamed(const std::string& name) {
  if (name == "family") return HicFamilyStatement;
  if (name == "empty") return "";
  if (name == "unreadable") return "1|77|Stmt|4|Dental|";
  if (name == "badamount") return "1|77|Stmt|2||Jo|Cit||01.07.2006|30.06.2007|||3|Medical|lots|85.55|34.45|0|";
  return HicStatement;
}

// The Medicare statement service's result codes and what it says with them.
const std::map<int, std::string>& HicMessages() {
  static const std::map<int, std::string> messages = {
      {1005, "The request could not be processed."},
      {1007, "The tax file number does not match the Fiscora records."},
      {3052, "The password does not match the tax file number."},
      {5008, "The statement cannot be released for this taxpayer."},
      {5009, "Your identity details do not match the Medicare records."},
      {5010, "Access to the Medicare statement service is locked for this tax file number."},
      {5036, "Your statement is available from Medicare Australia only."},
      {5039, "The password has expired."},
      {6001, "The Medicare card number is not valid."},
      {6002, "The Individual Reference Number is not valid for this card."},
      {6003, "The name does not match the Medicare card."},
      {6004, "The date of birth does not match the Medicare card."},
      {6005, "The Medicare records could not be reached."},
      {6006, "The card holder's details are incomplete."},
      {6007, "The statement could not be produced."},
      {6008, "There are no Medicare claims for this income year."},
      {6010, "The statement for this card is being prepared; try again later."},
      {6011, "No statement is available for this card."},
      {6012, "The card is not a current Medicare card."},
      {6013, "The card holder is not eligible for a statement."},
      {6014, "The statement has been withheld."},
      {6015, "The statement is held for review."},
      {6016, "The Individual Reference Numbers ticked are not dependants under 18 on this card."},
      {6017, "The Medicare card has expired."},
      {8009, "The Medicare statement service is closed for maintenance."},
      {9301, "The Medicare statement service is not available at the moment."},
      {9302, "The Medicare statement service did not answer in time."},
      {9343, "The request could not be read by the Medicare statement service."},
      {9649, "The Medicare statement service is not available for this income year."},
  };
  return messages;
}

void FailHic(std::int32_t& result, int errorSlot, std::int32_t code) {
  const auto it = HicMessages().find(code);
  result = code;
  ReplyTexts[static_cast<std::size_t>(errorSlot)] =
      std::to_string(code) + "|" + (it == HicMessages().end() ? std::string("Scripted failure") : it->second);
}

void Fail(std::int32_t& result, int errorSlot, std::int32_t code, const std::string& message) {
  result = code;
  ReplyTexts[static_cast<std::size_t>(errorSlot)] = std::to_string(code) + "|" + message;
}

std::int32_t Handle(char* const* request, std::map<std::string, std::string>& scenario, int& noticeSlot,
                    int& errorSlot) {
  auto req = [&](int i) { return std::string(request[i] ? request[i] : ""); };
  const std::string kind = req(0);
  std::string tfn;
  for (char c : req(1))
    if (c != ' ') tfn += c;
  std::int32_t result = 0;
  noticeSlot = ovix::lodgment::ReplyNotice;
  errorSlot = ovix::lodgment::ReplyErrorText;
  if (kind == "ALL") noticeSlot = 2;
  if (kind == "HIC") {
    noticeSlot = 22;
    errorSlot = 23;
  }

  if (req(ovix::lodgment::SlotApplicationId) != ovix::lodgment::ApplicationId ||
      req(ovix::lodgment::SlotProgramVersion).empty()) {
    Fail(result, errorSlot, 9001, "This program is not recognised by the Fiscora lodgment service.");
    return result;
  }
  if (!ValidTfn(tfn) || scenario["unknown"] == tfn) {
    Fail(result, errorSlot, 2081, "The tax file number is not on the Fiscora database.");
    return result;
  }
  ReplyTexts[1] = tfn;

  if (kind == "TFNVALIDANDEXIST") {
    if (req(2) != "2007") Fail(result, errorSlot, 2090, "The income year is not open for lodgment.");
    ReplyTexts[2] = scenario.count("firsttime") ? "True" : "False";
    ReplyTexts[3] = "1";
  } else if (kind == "REGISTRATION") {
    const std::string type = req(22);
    const bool complete = type == "F"   ? !req(7).empty() && !req(9).empty() && req(10).size() == 4
                          : type == "R" ? req(3).size() == 6 && req(4).size() == 3 && req(5).size() == 10
                                        : false;
    if (!complete) {
      Fail(result, errorSlot, 2010, "The registration details are incomplete.");
    } else {
      ReplyTexts[2] = PasswordFor(tfn);
      ReplyTexts[3] = "R" + Md5Hex("reference:" + tfn).substr(0, 9);
    }
  } else if (kind == "GETTOKEN") {
    if (req(2) != PasswordFor(tfn)) {
      Fail(result, errorSlot, 3001, "The password does not match the tax file number.");
    } else {
      ReplyTexts[2] = TokenFor(tfn);
      ReplyTexts[3] = PublicKeyText();
      ReplyTexts[4] = TokenCheckFor(tfn);
    }
  } else if (kind == "LODGEMENT") {
    LastPassPhrase.clear();
    LastPayload.clear();
    std::vector<unsigned char> payload;
    if (req(7) != TokenFor(tfn) || req(9) != TokenCheckFor(tfn)) {
      Fail(result, errorSlot, 3002, "The lodgment token is not valid.");
    } else if (scenario.count("lodged")) {
      Fail(result, errorSlot, 3003, "A return for this tax file number has already been lodged.");
    } else if (req(6) != std::to_string(req(12).size()) || !FromHex(req(12), payload) || payload.empty() ||
               !DecryptPassPhrase(req(13), LastPassPhrase) || !OpenPayload(payload, LastPassPhrase, LastPayload)) {
      Fail(result, errorSlot, 3010, "The lodgment could not be read.");
    } else {
      LastPayloadHex = req(12);
      ReplyTexts[2] = "L" + Md5Hex("receipt:" + tfn + req(12)).substr(0, 11);
      ReplyTexts[3] = Today();
      ReplyTexts[4] = NowTime();
    }
  } else if (kind == "ALL") {
    if (req(3) != PasswordFor(tfn)) {
      Fail(result, errorSlot, 3001, "The password does not match the tax file number.");
    } else {
      const std::string ok = "0|Data available|" + (scenario.count("dated") ? scenario["dated"] : Today());
      const std::string none = "1|No data available|No Date";
      const std::string only = scenario.count("only") ? "," + scenario["only"] + "," : std::string();
      auto has = [&](const std::string& code) { return only.empty() || only.find("," + code + ",") != std::string::npos; };
      auto source = [&](const std::string& code, int statusSlot, int dataSlot, std::string data) {
        if (code == "CCR" && !scenario.count("childcare")) data.clear();
        if (!has(code) || data.empty()) {
          ReplyTexts[static_cast<std::size_t>(statusSlot)] = none;
          return;
        }
        ReplyTexts[static_cast<std::size_t>(statusSlot)] = ok;
        ReplyTexts[static_cast<std::size_t>(dataSlot)] = scenario["bad"] == code ? BadData(code) : data;
      };
      const std::string holders = scenario.count("holders") ? scenario["holders"] : "2";
      source("CCR", 4, 3, ChildCare);
      source("BI", 6, 5, std::string(BankInterestStart) + holders + "|\r\n");
      source("MFD", 8, 7, ManagedFunds);
      source("SD", 10, 9, Shares);
      source("BB", 12, 11, BabyBonus);
      source("CL", 17, 13, CentrelinkAllowances);
      if (ReplyTexts[13] == CentrelinkAllowances) {
        ReplyTexts[14] = CentrelinkPensions;
        // The payments Centrelink reports at no item of the return.
        ReplyTexts[15] = scenario.count("emg") ? CentrelinkEmergency : "";
        if (scenario.count("cl22")) ReplyTexts[16] = CentrelinkOtherIncome;
      }
      ReplyTexts[18] = "CCR0001";
      ReplyTexts[19] = "BI0001";
      ReplyTexts[20] = "MFD0001";
      ReplyTexts[21] = "SD0001";
      ReplyTexts[22] = "CL0001";
      ReplyTexts[23] = "BB0001";
    }
  } else if (kind == "HIC") {
    const std::string card = req(2), irn = req(4), ticked = "," + req(8) + ",";
    const bool irnValid = irn.size() == 1 && irn[0] >= '1' && irn[0] <= '9';
    const bool adultTicked = scenario.count("adult") && ticked.find("," + scenario["adult"] + ",") != std::string::npos;
    if (req(3) != PasswordFor(tfn)) {
      FailHic(result, errorSlot, 3052);
    } else if (req(9) != "2007" || req(10) != "T10") {
      FailHic(result, errorSlot, 9649);
    } else if (card.size() != 10 || card.find_first_not_of("0123456789") != std::string::npos) {
      FailHic(result, errorSlot, 6001);
    } else if (!irnValid) {
      FailHic(result, errorSlot, 6002);
    } else if (req(5).size() != 10 || req(6).empty() || req(7).empty()) {
      FailHic(result, errorSlot, 5009);
    } else if (adultTicked) {
      FailHic(result, errorSlot, 6016);
    } else if (scenario.count("hicresult")) {
      FailHic(result, errorSlot, static_cast<std::int32_t>(std::strtol(scenario["hicresult"].c_str(), nullptr, 10)));
    } else {
      ReplyTexts[3] = HicStatementNamed(scenario["statement"]);
      ReplyTexts[4] = "HIC" + Md5Hex("statement:" + tfn).substr(0, 9);
    }
  } else {
    Fail(result, errorSlot, 9002, "The request kind is not known.");
  }
  return result;
}

}  // namespace fiscora_peer

namespace fiscora_peer {

// The first text of "N:LEN" and the second.
std::pair<int, std::size_t> SlotAndLength(const std::string& text) {
  const auto colon = text.find(':');
  const int slot = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
  const std::size_t length = colon == std::string::npos ? 0 : std::strtoull(text.c_str() + colon + 1, nullptr, 10);
  return {slot, length};
}

// A text of 100 characters that ends where the memory the process can read ends.
const char* Unterminated() {
  static char* text = nullptr;
  if (!text) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* map = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return "mmap failed";
    auto* bytes = static_cast<char*>(map);
    std::fill(bytes, bytes + page, 'U');
    ::mprotect(bytes + page, page, PROT_NONE);
    text = bytes + page - 100;
  }
  return text;
}

// `text` with its terminating zero as the last byte the process can read (one page per
// slot, kept for the process).
const char* AtTheEdge(int slot, const std::string& text) {
  static std::map<int, char*> pages;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  char*& bytes = pages[slot];
  if (!bytes) {
    void* map = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return "mmap failed";
    bytes = static_cast<char*>(map);
    ::mprotect(bytes + page, page, PROT_NONE);
  }
  const std::size_t length = std::min(text.size(), page - 1);
  char* at = bytes + page - length - 1;
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), at);
  at[length] = 0;
  return at;
}

// The bytes that pairs of hexadecimal digits spell.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
  return out;
}

void Block(long ms) {
  std::unique_lock lock(BlockMutex);
  Released = false;
  ++Blocked;
  BlockSignal.wait_for(lock, std::chrono::milliseconds(ms), [] { return Released; });
  --Blocked;
}

}  // namespace fiscora_peer

PEER_EXPORT std::int32_t GetLodgementDetails(char* const* request, const char** reply) {
  using namespace fiscora_peer;
  ++CallCount;
  for (auto& s : ReplyTexts) s.clear();
  for (int i = 0; i < ServerSlotCount; ++i) LastRequest[static_cast<std::size_t>(i)] = request[i] ? request[i] : "";
  auto scenario = Scenario();
  SetScenarioMask();
  if (scenario.count("hostilekind") && scenario["hostilekind"] != LastRequest[0])
    for (const char* mode : {"block", "crash", "garbage", "long", "unterminated", "wild"}) scenario.erase(mode);
  if (scenario.count("throw")) throw std::runtime_error("the connection to Fiscora was lost");
  if (scenario.count("block")) Block(std::strtol(scenario["block"].c_str(), nullptr, 10));
  if (scenario.count("crash")) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (scenario.count("garbage")) {
    std::mt19937 random(static_cast<unsigned>(std::strtoul(scenario["garbage"].c_str(), nullptr, 10)));
    for (auto& s : ReplyTexts) {
      s.resize(random() % 301);
      for (char& c : s) c = static_cast<char>(1 + random() % 255);
    }
    ReplyTexts[1] = request[1] ? request[1] : "";
    for (int i = 0; i < ServerSlotCount; ++i) reply[i] = ReplyTexts[static_cast<std::size_t>(i)].c_str();
    return 0;
  }

  int noticeSlot = 0;
  int errorSlot = 0;
  std::int32_t result = Handle(request, scenario, noticeSlot, errorSlot);

  if (request[0] && std::string(request[0]) == "LODGEMENT" && scenario.count("lodgeresult")) {
    result = static_cast<std::int32_t>(std::strtol(scenario["lodgeresult"].c_str(), nullptr, 10));
    for (int i = 2; i <= 4; ++i) ReplyTexts[static_cast<std::size_t>(i)].clear();
    ReplyTexts[static_cast<std::size_t>(errorSlot)] = scenario["lodgeresult"] + "|Scripted lodgment failure";
  }
  if (scenario.count("result")) result = static_cast<std::int32_t>(std::strtol(scenario["result"].c_str(), nullptr, 10));
  if (scenario.count("notice")) ReplyTexts[static_cast<std::size_t>(noticeSlot)] = scenario["notice"];
  const bool slotsOfThisKind = !scenario.count("slotkind") || scenario["slotkind"] == LastRequest[0];
  for (int i = 0; i < ServerSlotCount && slotsOfThisKind; ++i) {
    const auto it = scenario.find("slot" + std::to_string(i));
    if (it != scenario.end()) ReplyTexts[static_cast<std::size_t>(i)] = it->second;
    const auto hex = scenario.find("hexslot" + std::to_string(i));
    if (hex != scenario.end()) ReplyTexts[static_cast<std::size_t>(i)] = FromHex(hex->second);
  }
  if (scenario.count("long")) {
    const auto [slot, length] = SlotAndLength(scenario["long"]);
    if (slot >= 0 && slot < ServerSlotCount) {
      std::string& text = ReplyTexts[static_cast<std::size_t>(slot)];
      text.resize(length);
      for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('A' + i % 26);
    }
  }
  for (int i = 0; i < ServerSlotCount; ++i) {
    reply[i] = scenario.count("nullslot" + std::to_string(i)) ? nullptr : ReplyTexts[static_cast<std::size_t>(i)].c_str();
  }
  for (int i = 0; i < ServerSlotCount; ++i) {
    const auto it = scenario.find("edge" + std::to_string(i));
    if (it != scenario.end()) reply[i] = AtTheEdge(i, it->second);
  }
  if (scenario.count("unterminated")) reply[std::strtol(scenario["unterminated"].c_str(), nullptr, 10) % ServerSlotCount] = Unterminated();
  if (scenario.count("wild"))
    reply[std::strtol(scenario["wild"].c_str(), nullptr, 10) % ServerSlotCount] = reinterpret_cast<const char*>(16);
  return result;
}

// For tests: lets a blocked call answer, and tells how many calls are blocked.
PEER_EXPORT void FiscoraPeerRelease() {
  {
    std::lock_guard lock(fiscora_peer::BlockMutex);
    fiscora_peer::Released = true;
  }
  fiscora_peer::BlockSignal.notify_all();
}
PEER_EXPORT int FiscoraPeerBlocked() {
  std::lock_guard lock(fiscora_peer::BlockMutex);
  return fiscora_peer::Blocked;
}

// For tests: what the last request held, and how often the routine was called since load.
PEER_EXPORT const char* FiscoraPeerRequestSlot(int slot) {
  if (slot < 0 || slot >= fiscora_peer::ServerSlotCount) return "";
  return fiscora_peer::LastRequest[static_cast<std::size_t>(slot)].c_str();
}
PEER_EXPORT int FiscoraPeerCallCount() { return fiscora_peer::CallCount; }
PEER_EXPORT const char* FiscoraPeerPassword(const char* tfn) {
  static std::string p;
  p = fiscora_peer::PasswordFor(tfn ? tfn : "");
  return p.c_str();
}
PEER_EXPORT const char* FiscoraPeerLastPassPhrase() { return fiscora_peer::LastPassPhrase.c_str(); }
PEER_EXPORT const char* FiscoraPeerLastPayload() { return fiscora_peer::LastPayload.c_str(); }
