#pragma once
// The engine of the lodgment service's edit rules: the rule text (name, automatic flag,
// condition, message and form codes of every rule), the rules this program tests
// itself, and the lookups from lodgment-file tags to field numbers that those rules use.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {

// Form types a rule applies to: bit n is form-type index n (0 to 15).
using TFormTypeSet = std::uint16_t;

struct TVRXRuleInfo {
  std::string Name;
  std::string Text;
  std::string Message;
  bool Automatic = false;
  TFormTypeSet FormTypes = 0;
};
using TVRXRuleInfoArray = std::vector<TVRXRuleInfo>;

// The rule text as the program carries it: five CR LF lines a rule, then seven empty
// lines and the "Selected Forms: " line.
std::string_view VRXRuleText();

// An amount in ten-thousandths, as the rules compare amounts.
using VrxAmount = std::int64_t;
VrxAmount ToVrxAmount(Extended value);

// A field number or a tag, for AnyItemFilled.
using VrxItem = std::variant<int, const char*>;

class TCustomVRXEdit {
 public:
  explicit TCustomVRXEdit(std::uint8_t formType);
  virtual ~TCustomVRXEdit();
  TCustomVRXEdit(const TCustomVRXEdit&) = delete;
  TCustomVRXEdit& operator=(const TCustomVRXEdit&) = delete;

  // When set, RunRule answers True for every rule.
  bool ForceResult = false;
  // The lines of the rule text, with every "&" doubled.
  std::vector<std::string> Rules;
  // The form-type index the rules are checked against.
  std::uint8_t EngineFormType;
  // "TAG=number" lines of the lodgment field-tag table.
  std::vector<std::string> TagTable;

  bool FindRule(const std::string& name, TVRXRuleInfo& info) const;
  void GetRuleMessage(const std::string& name, std::string& message) const;
  void ReadRule(int lineIndex, TVRXRuleInfo& info) const;
  static void ParseFormTypes(const std::string& line, TFormTypeSet& set);
  void GetApplicableRules(TVRXRuleInfoArray& rules) const;

  // The function that tests the rule, or an empty function when none does.
  virtual std::function<bool()> GetRuleMethod(const std::string& name);
  bool IsRuleImplemented(const std::string& name);
  // True when the rule fails (its message is to be reported) or ForceResult is set.
  // Problems (no such rule, no function, an exception of the rule) are shown as error
  // boxes and give False.
  bool RunRule(const std::string& name);

  // The field number (or group column) of a tag; throws std::runtime_error
  // "Can't convert Tag to Field. Tag=..." when the table lacks it.
  int TagToField(const std::string& tag) const;
  // The same, or 0 when the table lacks the tag. The operations below read a tag the
  // table lacks as an absent value (no amount, no text, no date, not checked), so that
  // a rule that names one still runs to its end.
  int FieldOfTag(const std::string& tag) const;
  void LoadTagTable();

  // Operations of the rule functions.
  VrxAmount TagAmount(const std::string& tag) const;
  bool TagIsNull(const std::string& tag) const;
  bool TagChecked(const std::string& tag) const;
  bool TagNotChecked(const std::string& tag) const;
  void TagText(const std::string& tag, std::string& text) const;
  int TagDate(const std::string& tag) const;
  static bool FieldNullOrZero(int field);
  bool TagNullOrZero(const std::string& tag) const;
  static VrxAmount SumFields(std::initializer_list<int> fields);
  VrxAmount SumTags(std::initializer_list<const char*> tags) const;
  static bool AllFieldsNull(std::initializer_list<int> fields);
  bool AllTagsNull(std::initializer_list<const char*> tags) const;
  bool AnyTagFilled(std::initializer_list<const char*> tags) const;
  bool AnyItemFilled(std::initializer_list<VrxItem> items) const;
  static int WorksheetRowCount(int worksheet);

  // True when the field is empty or its amount, cut to a whole number, is a code of the
  // industry code list.
  static bool IsValidANZSICField(int field);

 private:
  int recordCount_ = 0;
  std::unordered_map<std::string, int> tagIndex_;   // upper-cased tag -> number (first record)
  std::unordered_map<std::string, int> ruleIndex_;  // rule name -> line of its record (the first)
};

// One period of the return-to-work schedule.
struct TScheduleFQItem {
  std::int32_t PeriodNumber = 0;
  std::int32_t DependantNumber = 0;
  int DateStopped = 0;
  int DateReturned = 0;
  char Kind = 0;  // 0 when none
  std::int32_t SpouseNumber = 0;
  std::int32_t PairCount = 0;
  int FromDates[10] = {};
  int ToDates[10] = {};
};
using TScheduleFQArray = std::vector<TScheduleFQItem>;

// The worksheet of the return-to-work schedule (kept in field 751 + 1333 = 2084).
constexpr int ReturnToWorkWorksheet = 1333;

class TVRXEdit : public TCustomVRXEdit {
 public:
  explicit TVRXEdit(std::uint8_t formType);

  // While True, V1658A, V1658C and V1658D fail only when the capital allowances
  // schedule (worksheet 13) has no rows.
  bool CheckSchedulePresent = true;

  std::function<bool()> GetRuleMethod(const std::string& name) override;
  // The names of the rules this engine tests itself, in the order of the rule text.
  static std::vector<std::string> ImplementedRuleNames();

  void BuildScheduleFQ(TScheduleFQArray& items) const;

  // The subtotal that V1967A and V1967B compare the claimed losses with.
  Extended LossesSubtotal() const;

  // The rules; True when the rule fails.
  bool V104A();
  bool V104B();
  bool V408A();
  bool V1640A();
  bool V1640B();
  bool V1640C();
  bool V1640D();
  bool V1640E();
  bool V1640F();
  bool V1658A();
  bool V1658C();
  bool V1658D();
  bool V1658E();
  bool V1691();
  bool V1802();
  bool V1896();
  bool V1897();
  bool V1898();
  bool V1965();
  bool V1966A();
  bool V1966B();
  bool V1967A();
  bool V1967B();
  bool V1968A();
  bool V1968B();
  bool V1972();
  bool V1983A();
  bool V1983B();
  bool V1983C();
  bool V1983E();
  bool V1983F();
  bool V1984A();
  bool V1984B();
  bool V1984C();
  bool V1984E();
  bool V1984F();
  bool V1985A();
  bool V1985B();
  bool V1985C();
  bool V1985E();
  bool V1985F();
  bool V1986A();
  bool V1986B();
  bool V1986C();
  bool V1987();
  bool V1988();
  bool V1989();
  bool V1990();
  bool V1991();
  bool V1992();
  bool V1993();
  bool V1994();
  bool V1996();
  bool V1997();
  bool V1998();
  bool V1999();
  bool V2000();
  bool V2001();
  bool V2002();
  bool V2003();
  bool V2038();
  bool V2040();
  bool V2042();
  bool V2043();
  bool V2047();
  bool V2049();
  bool V2050();
  bool V2052();
  bool V2053();
  bool V2063();
  bool V2064();
  bool V2065();
  bool V2066();
  bool V2067();
  bool V2068();
  bool V2069A();
  bool V2069B();
  bool V2089A();
  bool V2089B();
  bool V2089C();
  bool V2089D();
  bool V2089E();
  bool V2089F();
  bool V2089G();

 private:
  bool ActivityType5Incomplete(int activity);
  bool ActivityReferenceWithoutType5(int activity);
  bool ActivityPrivateRulingIncomplete(int activity);
  bool ActivityYearNotRequired(int activity);
  bool ActivityNumberMissing(int activity);
  bool ActivityNumberOutOfRange(int activity);
  bool ActivityIncomeTooLow(int typeField, int codeField, bool lossFirst);
  bool ScheduleMissing(bool condition) const;
  bool PrimaryLossesBelowNetLoss(std::initializer_list<int> typeFields, std::initializer_list<const char*> tags);
};

// The program-wide engine of the checks, created with FormType; nullptr until then.
extern std::unique_ptr<TVRXEdit> RuleEngine;
// Creates RuleEngine with FormType when it does not exist yet; gives it.
TVRXEdit& EnsureRuleEngine();

// Column sums of list fields and worksheets that the rules use.
Extended SumGridColumn(int listField, int column, int cellsPerRow);
Extended SumGridColumnByTag(const TCustomVRXEdit& engine, int listField, const std::string& tag, int cellsPerRow);
Extended SumWorksheetField(int worksheet, int field);
Extended SumWorksheetFieldByTag(const TCustomVRXEdit& engine, int worksheet, const std::string& tag);

}  // namespace ovix
