// The zone or overseas forces offset, second half: the base amount's components (the
// notional offsets for dependent children and students, the spouse, a child-housekeeper,
// a housekeeper and a sole parent, and the offset of item T11), each shown as the
// recompute works it out, and the offset claimed. The spouse, child-housekeeper and
// housekeeper are asked on the screens of item T1 again.
#include <QLabel>
#include <QTableWidget>

#include "platform/qt/QtText.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OffsetCalculations.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace zonebaseamount_cpp {

// Seven columns in the order of the stored cells. The first five are entered, and the last two are
// filled by TQ38_05::WorkOut(), which addresses them by their positions 5 and 6.
const std::vector<std::string> kChildrenDisplay = {
    "Name of Dependant\r(not sent to Fiscora)|2|0|30|1660|F|F|0|||||-1|0|F|F|",
    "Age|2|1|8|1661|F|F||F||||-1|0|F|F|",
    "SNI|2|1|8|1662|F|F||F||||-1|0|F|F|",
    "Student|2|0|1|1663|F|T|1|Y,N|||2|1|2|Y|N|F|F|",
    "Days|2|1|3|1664|F|F||F|1|365||-1|0|F|F|",
    "Notional Tax Offset|2|1|30|0|T|F|0|F||||-1|0|F|F|",
    "MaxRebate|2|1|8|0|T|F||F||||-1|0|F|F|",
};

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(ZoneOffsetCaption, help, ask, std::move(text));
}

// A component as the recompute works it out, shown in whole dollars; some work the
// return out again when left.
TOffsetScreenDesc Component(int help, const std::string& markup, int field, int next, bool recalculateOnNext) {
  TOffsetScreenDesc s = Screen(TAsk::Next, help, {markup});
  // Tag 1 stands for <V1> in the markup passed in. The field is read when the text is drawn up,
  // not when the screen is registered, so the amount is the current one.
  s.tags = {{1, [field] { return DollarsOf(field); }}};
  // The recompute at showing brings the component up to date with the answers given on the screens
  // before it.
  s.show = [] { Recalculate(); };
  // The values are captured by copy, because the handler is called long after Component() has
  // returned.
  s.next = [next, recalculateOnNext] {
    SetNextScreen(next);
    if (recalculateOnNext) Recalculate();
  };
  return s;
}

// 6219: the dependent children and students of the notional offset.
class TQ38_05 : public TOffsetScreen {
 public:
  TQ38_05(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(4);
    Grid = b.grid(492, 7, kChildrenDisplay, 605, 190);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->RowAutoInc = false;
    // The table has a fixed seven rows, as RowAutoInc is off. That it also has seven columns is a
    // coincidence: the two numbers can change separately.
    Grid->setRowCount(7);
    // MaxRebate is hidden from the user but still worked out and kept in the table with the rest.
    Grid->setColumnHidden(6, true);
    Grid->SetColumnOrigin(5, "Ovix works out each dependant's notional offset from their age, separate net income, "
                             "studies and days.");
    KeepUnnamedRowsEmpty(Grid);
    Help = b.helpNote({"<s1>List your dependants in order of separate net income, the lowest first.",
                       "<s2>Enter each dependant's age on 30 June <V99999>.",
                       "<s3>Enter the separate net income of the dependant for the period you maintained them.",
                       "<s4>Enter Y when the dependant was a student in full-time education at any time of the year, "
                       "else N.",
                       "<s5>Enter the number of days you maintained the dependant, from 1 to 365; count the days "
                       "the dependant lived with you or that you supported them."});
    // The list pairs columns 0 to 4 with help sections 1 to 5. The two worked-out columns have no
    // section.
    LinkColumnHelp(Grid, Help, std::vector<int>{1, 2, 3, 4, 5});
    // The offsets follow on the next click, not on each change of a cell. A last edit without a
    // click is picked up by the Next handler, which calls WorkOut() again.
    QObject::connect(Grid, &QTableWidget::cellClicked, this, [this](int, int) { WorkOut(); });
  }
  void FormShow() override {
    WorkOut();
    InstallAnswers();
  }
  // The notional offsets of every row, into the grid.
  void WorkOut() {
    // The rows are taken as a copy, worked out there, and only columns 5 and 6 are copied back, so
    // what the user typed is left as it is.
    GridRows rows = Grid->Rows();
    WorkOutNotionalChildOffsets(rows);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (int c : {5, 6}) {
        const std::string& cell = rows[r][static_cast<std::size_t>(c)];
        // A cell is written only when its text differs, which spares the grid changes that change
        // nothing. The rows of the copy count from 0 and those of the grid from 1, hence the + 1.
        if (Grid->Cell(c, static_cast<int>(r) + 1) != cell) Grid->SetCell(c, static_cast<int>(r) + 1, cell);
      }
    }
  }
  TXGrid* Grid = nullptr;
  TTextLbl* Help = nullptr;
};

// 6237: the weeks of sole care, at most 52.
class TQ37_04 : public TBoxScreen {
 public:
  TQ37_04(QWidget* owner, const TOffsetScreenDesc& desc)
      : TBoxScreen(owner, desc, [](TScreenBuilder& b) { return CountBox(b, 479, "Number of weeks", 3, 52, false); }) {}
  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack()) return;
      // A blank box is refused but an entered 0 is accepted, so that no weeks of sole care is an
      // answer and not an omission.
      if (Trim(Box->ValueText()).empty()) {
        RefuseLeaving(this, "You must enter the number of weeks.\r\nIf zero enter zero or if full year enter 52.", Box);
      } else if (Box->GetNumValue() > 52) {
        // The value is corrected and the leaving still refused, so that the user sees what will be
        // kept. An entry of 60 becomes 52 with a message, and the next attempt passes with 52.
        Box->SetNumValue(52);
        RefuseLeaving(this, "You entered a number of weeks greater than 52 The value will be reset to 52.", Box);
      }
    };
  }
};

// 6236: the separate net income of the child or student of the sole parent component.
class TQ37_02 : public TBoxScreen {
 public:
  TQ37_02(QWidget* owner, const TOffsetScreenDesc& desc)
      : TBoxScreen(owner, desc, [](TScreenBuilder& b) {
          // The gap makes room for the text placed above the box in the constructor body.
          b.gap(40);
          return DollarBox(b, 478, "Separate net income");
        }) {
    // The label has the screen as its Qt parent and is deleted along with it.
    StaticText = new QLabel(this);
    StaticText->setObjectName("StaticText1");
    StaticText->setWordWrap(true);
    // The label is 36 high and starts 42 above the box, which leaves 6 between them: with the box
    // at y 200 it covers 158 to 194. The gap of 40 and these numbers have to be changed together.
    StaticText->setGeometry(10, Box->y() - 42, 605, 36);
  }
  void FormShow() override {
    // The text is put together at each showing, so it carries the income year as it is at that
    // time.
    StaticText->setText(
        platform::qt::ToQt("Enter the amount of the dependent child or student's separate net income for " +
                           IncomeYearText() + " or for the period you had sole care here: "));
    InstallAnswers();
  }
  QLabel* StaticText = nullptr;
};

}  // namespace zonebaseamount_cpp

// The components are taken in turn: children and students, spouse, child-housekeeper, housekeeper,
// sole parent and item T11, and then the offset (6241), which leads out to 6301. The numbers in
// the handlers make this order, not the order of registration. Without a spouse the path goes from
// the children straight to 6226.
void RegisterZoneBaseAmountScreens() {
  using namespace zonebaseamount_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 834,
        {"<T1>Working out the base amount<.>", "",
         "Your zone or overseas forces tax offset includes a base amount. It is made of tax offsets you claim "
         "elsewhere in Ovix and of notional tax offsets, which family tax benefit does not affect:",
         "<X20>1. the notional tax offset for dependent children or students,", "<X20>2. the spouse,",
         "<X20>3. a child-housekeeper,", "<X20>4. a housekeeper,", "<X20>5. the notional sole parent tax offset,",
         "<X20>6. the parent, spouse's parent or invalid relative tax offset."});
    s.next = [] { SetNextScreen(6218); };
    RegisterOffsetScreen("TQ38_04a", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 834,
        {"<T1>Did you have dependent children or students from 1 July <V99998> to 30 June <V99999>?<.>", "",
         "The base amount grows by the maximum amount for each student under 25 in full-time education, and for each "
         "child under 21 who was an Australian resident, was maintained by you and had a separate net income under "
         "$286 for the whole year."});
    s.yes = [] { GotoScreenId(6219); };
    s.no = [] {
      // Answering No drops the whole table of dependants, so that rows from an earlier Yes do not
      // go on adding to the base amount.
      ClearField(492);
      UnmarkForReview("TQ38_04");
      GotoScreenId(TFrameWnd::HasSpouse() ? 6220 : 6226);
    };
    RegisterOffsetScreen("TQ38_04", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 835,
                                 {"Complete the following table for each of your <C12;T4;J230>dependent children or "
                                  "students<.>: "});
    s.next = [] {
      auto* screen = dynamic_cast<TQ38_05*>(CurrentScreen);
      UnmarkForReview("TQ38_05");
      if (screen) {
        // The offsets are worked out once more here, because cells may have been edited since the
        // last click. This has to come before the table is stored.
        screen->WorkOut();
        // The recompute below reads the table as it now stands.
        StoreBoundControl(screen, screen->Grid);
      }
      // The next screen is set and the recompute run even when the cast finds no table to store.
      SetNextScreen(6220);
      Recalculate();
    };
    RegisterOffsetScreen<TQ38_05>("TQ38_05", s);
  }
  {
    TOffsetScreenDesc s = Component(
        467, "<T1>Your notional tax offsets for dependent children or students is:   <C5><V1><.>", 855, 6221, true);
    // Replaces the handler that Component() has set, since the way on depends on whether there is
    // a spouse at the moment Next is pressed. The new handler has to do the recompute itself.
    s.next = [] {
      SetNextScreen(TFrameWnd::HasSpouse() ? 6221 : 6226);
      Recalculate();
    };
    RegisterOffsetScreen("TQ38_12", s);
  }
  // Builds the three questions on a reduced tax offset, which differ in their text, the field that
  // keeps the answer and the two ways on. The numbers are captured by copy because the handlers
  // outlive this call.
  const auto dependantQuestion = [](const char* text, int check, int yes, int no) {
    TOffsetScreenDesc s = Screen(TAsk::YesNo, 834, {text});
    // The answer is put into its field before the move, so that whatever the next screen works out
    // on showing already takes it into account.
    s.yes = [check, yes] {
      SetFieldChecked(check);
      GotoScreenId(yes);
    };
    s.no = [check, no] {
      SetFieldUnchecked(check);
      GotoScreenId(no);
    };
    return s;
  };
  RegisterOffsetScreen("TQ38_10", dependantQuestion("<T1>Did you have a dependent spouse, and did you have to reduce, "
                                                    "or could you not claim, the spouse tax offset at item T1 because "
                                                    "of FTB Part B?<.>",
                                                    888, 6222, 6225));
  RegisterOffsetScreen("TQ38_11", Component(467, "<Y70;T1>Your dependent spouse tax offset component is:   <C5><V1><.>",
                                            854, 6226, true));
  RegisterOffsetScreen("TQ38_13", dependantQuestion("<T1>Did you have a dependent child-housekeeper, and did you have "
                                                    "to reduce, or could you not claim, the child-housekeeper tax "
                                                    "offset because of FTB Part B?<.>",
                                                    889, 6227, 6230));
  // Passing false leaves out the recompute on Next. The amount shown is current all the same, as
  // the screen recomputes when it shows.
  RegisterOffsetScreen(
      "TQ38_14",
      Component(467, "<X0;Y70><Y70;T1>Your child-housekeeper tax offset component is:   <C5><V1><.>", 891, 6231, false));
  RegisterOffsetScreen("TQ38_15", dependantQuestion("<T1>Did you have a housekeeper, and did you have to reduce, or "
                                                    "could you not claim, the housekeeper tax offset because of FTB "
                                                    "Part B?<.>",
                                                    890, 6232, 6234));
  RegisterOffsetScreen(
      "TQ38_16", Component(467, "<X0;Y70><Y70;T1>Your housekeeper tax offset component is:   <C5><V1><.>", 892, 6235, false));
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 1178,
        {"<T1>Were you a <C12;T5;J1178>sole parent<.;T1> or do <C12;T5;J1180>special circumstances<.;T1> exist?<.>",
         "",
         "You were a sole parent when you had the sole care of a dependent child or student. The notional sole parent "
         "tax offset is not for a period in which you had a spouse, a housekeeper or a child-housekeeper offset; "
         "having a spouse rules out sole care unless special circumstances exist."});
    s.yes = [] { GotoScreenId(6236); };
    s.no = [] {
      // On No the separate net income, the weeks and the component itself are all emptied, so that
      // nothing from an earlier Yes stays in the base amount.
      for (int f : {478, 479, 101}) ClearField(f);
      GotoScreenId(6238);
    };
    RegisterOffsetScreen("TQ37_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 1178,
        {"Enter the separate net income of your dependent child or student (the lowest, when you had several) for "
         "<V99998>-<V99999> or for the period you had sole care.",
         "You are not eligible when it was $<V1111> or more. There is one offset however many children you had; for "
         "part of the year you get part of the offset while the separate net income was under $282 plus $28.92 a "
         "week."});
    // The limit is written as text here and on the refusal screen below, and as a number in the
    // comparison that follows. All three have to be changed together.
    s.tags = {{1111, [] { return std::string("1,786"); }}};
    s.next = [] {
      // In whole dollars this is the same limit as the text gives: 1,785 goes on to the weeks
      // (6237), and 1,786 leads to the refusal (6240).
      if (BoxValue() > 1785) {
        // The weeks and the component go, while the net income in field 478 stays, so the user
        // finds the entry again on going back.
        ClearField(479);
        ClearField(101);
        SetNextScreen(6240);
      } else {
        SetNextScreen(6237);
      }
    };
    RegisterOffsetScreen<TQ37_02>("TQ37_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 1178,
                                 {"<T1>For how many weeks during <V99998>-<V99999> did you have the sole care of the "
                                  "child or student while they were your dependant?<.>"});
    s.next = [] {
      SetNextScreen(6238);
      Recalculate();
    };
    RegisterOffsetScreen<TQ37_04>("TQ37_04", s);
  }
  RegisterOffsetScreen(
      "TQ37_04b", Component(467, "<X0;Y70><Y70;T1>Your sole parent tax offset component is:   <C5><V1><.>", 101, 6239, false));
  // This amount is claimed at item T11 and just shown here, so there is no question in front of it
  // as there is for the other components.
  RegisterOffsetScreen("TQ38_17", Component(834,
                                            "<T1>Your parent, spouse's parent or invalid relative tax offset claimed at "
                                            "item T11 is the last component:   <C5><V1><.>",
                                            483, 6241, false));
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 467,
                                 {"<T1>You are not eligible for the sole parent tax offset.<.><L14>",
                                  "The separate net income you entered was $<V1111> or more."});
    s.tags = {{1111, [] { return std::string("1,786"); }}};
    RegisterOffsetScreen("TQ38_18", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 467,
                                 {"Based on your answers, you are entitled to a zone or overseas forces tax offset of:  "
                                  "<V1>",
                                  "",
                                  "When you qualify for both a zone and an overseas forces tax offset, only the higher "
                                  "can be claimed; Ovix claims it for you."});
    // Field 220 is read when the text is drawn up, so it shows what the working out at showing has
    // left there.
    s.tags = {{1, [] { return DollarsOf(220); }}};
    // Unlike the component screens, this one calls CalcZoneOffset() and not Recalculate() when it
    // shows.
    s.show = [] { CalcZoneOffset(); };
    s.next = [] { SetNextScreen(6301); };
    RegisterOffsetScreen("TQ38_09", s);
  }
}

}  // namespace ovix::shell
