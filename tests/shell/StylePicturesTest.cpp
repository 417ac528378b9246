/*
 * Compares drawing through TStylePictures, a style that keeps pictures of what it has drawn, with
 * the wrapped style drawing directly. The tests of looks share one path: a first look is drawn,
 * one part of it is changed, direct drawing proves that the change can be seen, and the kept
 * drawing must then show it from a second picture. Other tests use painters and items that a copy
 * could not match and expect that no picture of them is kept. The last ones measure group boxes
 * and grab real widgets and table cells under the application's style, which has to be a
 * TStylePictures.
 */
#include "shell/StylePictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "support/ui/ColourDifference.h"

namespace ovix::shell {
namespace stylepicturestest_cpp {

using ovix::testing::LargestColourDifference;

// A window-coloured canvas with something drawn on it at (5, 4); the painter may be changed
// first (a scale, a pixel ratio).
QImage Canvas(qreal dpr, const std::function<void(QPainter&)>& draw, const std::function<void(QPainter&)>& setUp = {}) {
  // The size is in device pixels, so a ratio of 2 gives 180 by 120, while the drawing below goes
  // on in coordinates of 90 by 60.
  QImage image(QSize(90, 60) * dpr, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  // A new QImage holds undefined pixels; without the fill two canvases would differ wherever
  // nothing is drawn.
  image.fill(QColor(236, 233, 216));
  QPainter p(&image);
  // The set-up comes before the offset, so it acts on the offset too: under a scale of 1.5 the
  // piece starts at (7.5, 6) instead of (5, 4).
  if (setUp) setUp(p);
  // The offset lets a picture copied to the canvas's corner, and not to the painter's own place,
  // show up as a difference.
  p.translate(5, 4);
  draw(p);
  return image;
}

// A style under test: the application's style kept in pictures, and the same style drawing
// directly, each new so that no picture of another test is found.
struct Styles {
  // The factory makes styles by name, so a name is needed; an application style without one is
  // stood in for by Fusion.
  Styles() : name(QApplication::style()->name().isEmpty() ? QStringLiteral("fusion") : QApplication::style()->name()) {
    // When the application's style is a proxy, the name of the style inside it is used, so that
    // both members below are built on that plain style.
    if (auto* kept = qobject_cast<QProxyStyle*>(QApplication::style())) name = kept->baseStyle()->name();
    pictures = std::make_unique<TStylePictures>(QStyleFactory::create(name));
    // A second instance from the factory, which has nothing in common with the one inside
    // `pictures`.
    direct.reset(QStyleFactory::create(name));
  }
  QString name;
  std::unique_ptr<TStylePictures> pictures;
  std::unique_ptr<QStyle> direct;
};

// A piece with its option: one look, and another that differs from it in a single part of
// what the piece is drawn from.
struct PieceCase {
  const char* what;
  QStyle::PrimitiveElement element;
  // A function and not an option, because each case needs two separate options of the same look.
  std::function<std::unique_ptr<QStyleOption>()> first;
  // Gets the base type; a change that casts to a button or frame option relies on `first` of the
  // same case having made that type.
  std::function<void(QStyleOption&)> change;
  // Used for the second look only; the first is drawn at 1 in every case.
  qreal dpr = 1;
  // Handed to the style for both looks. The group box cases need it, as the frame depends on
  // whether the box has a title.
  const QWidget* widget = nullptr;
};

// The rectangle starts at the origin, so that Canvas alone places the piece. The palette is set by
// hand because no widget fills in the option. The type must stay QStyleOptionButton, since the
// case of the default button casts back to it.
std::unique_ptr<QStyleOption> Button(QStyle::State state, QSize size) {
  auto o = std::make_unique<QStyleOptionButton>();
  o->state = state;
  o->rect = QRect(QPoint(0, 0), size);
  o->palette = QApplication::palette();
  return o;
}

std::unique_ptr<QStyleOption> Frame(QStyle::State state, QSize size) {
  auto o = std::make_unique<QStyleOptionFrame>();
  o->state = state;
  o->rect = QRect(QPoint(0, 0), size);
  o->palette = QApplication::palette();
  // An option starts with a line width of 0, the very value the case of the frame width changes
  // to; without the 1 that case would show no difference.
  o->lineWidth = 1;
  return o;
}

// The state that the looks start from. State_On and State_Off are separate flags, so a change from
// unticked to ticked assigns the state anew from kOn; adding State_On would leave State_Off set
// beside it.
constexpr QStyle::State kOn = QStyle::State_Enabled | QStyle::State_Active;

// Each piece is copied as the style draws it, whatever look was kept before it: the test
// fails when any part of the look is left out of what a picture is found by.
TEST(StylePicturesTest, EveryPartOfALookGivesItsOwnPicture) {
  // The two boxes are never shown; they only tell the style whether there is a title. The cases
  // hold their addresses, so they must outlive the list.
  QGroupBox titled(QStringLiteral("Titled"));
  QGroupBox untitled;
  QFont large = QApplication::font();
  large.setPointSize(large.pointSize() * 2);
  // The values after the two functions are the pixel ratio and the widget; where they are left out
  // they are 1 and null.
  const std::vector<PieceCase> cases = {
      {"tick box: ticked", QStyle::PE_IndicatorCheckBox, [] { return Button(kOn | QStyle::State_Off, {13, 13}); },
       [](QStyleOption& o) { o.state = kOn | QStyle::State_On; }},
      {"tick box: pressed", QStyle::PE_IndicatorCheckBox, [] { return Button(kOn | QStyle::State_Off, {13, 13}); },
       [](QStyleOption& o) { o.state |= QStyle::State_Sunken; }},
      {"tick box: size", QStyle::PE_IndicatorCheckBox, [] { return Button(kOn | QStyle::State_On, {13, 13}); },
       [](QStyleOption& o) { o.rect.setSize({17, 17}); }},
      {"tick box: palette", QStyle::PE_IndicatorCheckBox, [] { return Button(kOn | QStyle::State_Off, {13, 13}); },
       [](QStyleOption& o) { o.palette.setColor(QPalette::Base, QColor(251, 230, 153)); }},
      {"tick box: colour group", QStyle::PE_IndicatorCheckBox,
       [] {
         auto o = Button(kOn | QStyle::State_Off, {13, 13});
         // Both looks carry this red for the inactive group and differ only in which group is
         // current. A picture found by the colours of the active group alone would be the wrong
         // one for the second look.
         o->palette.setColor(QPalette::Inactive, QPalette::Base, QColor(200, 0, 0));
         return o;
       },
       [](QStyleOption& o) { o.palette.setCurrentColorGroup(QPalette::Inactive); }},
      {"tick box: pixel ratio", QStyle::PE_IndicatorCheckBox, [] { return Button(kOn | QStyle::State_On, {13, 13}); },
       [](QStyleOption&) {}, 2},
      {"option button: chosen", QStyle::PE_IndicatorRadioButton, [] { return Button(kOn | QStyle::State_Off, {13, 13}); },
       [](QStyleOption& o) { o.state = kOn | QStyle::State_On; }},
      {"button: default", QStyle::PE_PanelButtonCommand, [] { return Button(kOn, {75, 25}); },
       [](QStyleOption& o) {
         // The features exist only in the button option, so the cast depends on Button() having
         // made it.
         static_cast<QStyleOptionButton&>(o).features = QStyleOptionButton::DefaultButton;
       }},
      {"button: pressed", QStyle::PE_PanelButtonCommand, [] { return Button(kOn, {75, 25}); },
       [](QStyleOption& o) { o.state |= QStyle::State_Sunken; }},
      {"button: size", QStyle::PE_PanelButtonCommand, [] { return Button(kOn, {75, 25}); },
       [](QStyleOption& o) { o.rect.setSize({60, 30}); }},
      {"edit box: focus", QStyle::PE_PanelLineEdit, [] { return Frame(kOn, {80, 24}); },
       [](QStyleOption& o) { o.state |= QStyle::State_HasFocus; }},
      {"edit box: frame width", QStyle::PE_PanelLineEdit, [] { return Frame(kOn, {80, 24}); },
       [](QStyleOption& o) { static_cast<QStyleOptionFrame&>(o).lineWidth = 0; }},
      {"group box: font height", QStyle::PE_FrameGroupBox,
       [] {
         auto o = Frame(kOn, {80, 50});
         // Both looks keep the same rectangle, state and palette; the change replaces only these
         // metrics with those of a font of twice the point size, which alters the room for the
         // title.
         o->fontMetrics = QFontMetrics(QApplication::font());
         return o;
       },
       [large](QStyleOption& o) { o.fontMetrics = QFontMetrics(large); }, 1, &titled},
      // A frame taller than the rows laid over the window at a time.
      {"group box: size", QStyle::PE_FrameGroupBox, [] { return Frame(kOn, {80, 50}); },
       [](QStyleOption& o) { o.rect.setSize({60, 40}); }, 1, &untitled},
      {"group box: size at pixel ratio 2", QStyle::PE_FrameGroupBox, [] { return Frame(kOn, {80, 50}); },
       [](QStyleOption& o) { o.rect.setSize({61, 41}); }, 2, &untitled},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // New styles for each case start with no pictures, so the counts of 1 and 2 below are exact.
    Styles s;
    const std::unique_ptr<QStyleOption> first = c.first();
    // Made afresh and not copied from the first: a copy through the base type would slice off the
    // fields of the button or frame option.
    std::unique_ptr<QStyleOption> second = c.first();
    c.change(*second);
    auto draw = [&](const QStyle* style, const QStyleOption& o, qreal dpr) {
      return Canvas(dpr, [&](QPainter& p) { style->drawPrimitive(c.element, &o, &p, c.widget); });
    };
    const QImage firstKept = draw(s.pictures.get(), *first, 1);
    // A difference of 1 passes between a picture and direct drawing, whereas the same picture
    // shown again, further down, has to match exactly.
    EXPECT_LE(LargestColourDifference(firstKept, draw(s.direct.get(), *first, 1)), 1);
    EXPECT_EQ(s.pictures->PictureCount(), 1);
    // The second look differs as drawn, so a picture of the first would show.
    const QImage secondDirect = draw(s.direct.get(), *second, c.dpr);
    // Gives the case its force: if the style ignored the changed part, a wrongly reused picture
    // would pass unnoticed. At ratio 2 the first image, 90 by 60, is stretched to 180 by 120 so
    // that the sizes agree. A failure here ends the whole test, and the cases after it do not run.
    ASSERT_GT(LargestColourDifference(c.dpr == 1 ? firstKept : firstKept.scaled(secondDirect.size()), secondDirect), 1)
        << "the case shows no difference";
    EXPECT_LE(LargestColourDifference(draw(s.pictures.get(), *second, c.dpr), secondDirect), 1);
    // Two pictures mean that the second look was given its own and did not take the place of the
    // first.
    EXPECT_EQ(s.pictures->PictureCount(), 2);
    // And the first is still found as it was.
    EXPECT_LE(LargestColourDifference(draw(s.pictures.get(), *first, 1), firstKept), 0);
    // Still 2, so the first look was found again and not made a third time.
    EXPECT_EQ(s.pictures->PictureCount(), 2);
  }
  // A group box's frame leaves room for a title only where the box has one.
  {
    Styles s;
    const std::unique_ptr<QStyleOption> o = Frame(kOn, {80, 50});
    // The large font makes the room for a title big, and with it the difference between the two
    // boxes.
    o->fontMetrics = QFontMetrics(large);
    auto draw = [&](const QStyle* style, const QWidget* w) {
      return Canvas(1, [&](QPainter& p) { style->drawPrimitive(QStyle::PE_FrameGroupBox, o.get(), &p, w); });
    };
    // The titled box is drawn first, so that its picture is there to be taken wrongly for the
    // untitled one, which has the same option.
    const QImage withTitle = draw(s.pictures.get(), &titled);
    EXPECT_LE(LargestColourDifference(withTitle, draw(s.direct.get(), &titled)), 1);
    const QImage without = draw(s.direct.get(), &untitled);
    // A condition and not an assertion: where a style draws both boxes alike there is nothing to
    // tell apart, and that is no failure.
    if (LargestColourDifference(withTitle, without) > 1) {
      EXPECT_LE(LargestColourDifference(draw(s.pictures.get(), &untitled), without), 1);
    }
  }
}

// A scroll bar and one part of what it is drawn from changed.
struct ScrollBarCase {
  const char* what;
  std::function<void(QStyleOptionSlider&)> change;
  // As in PieceCase, used for the second look only.
  qreal dpr = 1;
};

// A scroll bar is copied as the style draws it, and every part of its look finds its own
// picture: a picture found by a look that leaves a part out would show the slider where it
// was, or the arrow that was pressed.
TEST(StylePicturesTest, ScrollBarsLookAsTheStyleDrawsThemInEveryLook) {
  // Returns the option by value with its full type, so the two looks are independent and the
  // changes need no cast.
  const auto first = [] {
    QStyleOptionSlider o;
    o.state = kOn | QStyle::State_Horizontal;
    o.rect = QRect(0, 0, 70, 16);
    o.palette = QApplication::palette();
    o.orientation = Qt::Horizontal;
    o.subControls = QStyle::SC_All;
    o.minimum = 0;
    o.maximum = 100;
    // Where a style sizes the slider as page / (range + page), this gives 100 / 200, half the
    // groove. The longer range gives 100 / 500, a fifth, and the longer page 300 / 400, three
    // quarters, before any smallest length the style sets.
    o.pageStep = 100;
    o.singleStep = 5;
    // Position and value move together, as on a bar that is not being dragged. 50 is the middle of
    // 0 to 100 and would mirror onto itself, which is why the case "upside down" also moves the
    // slider to 20.
    o.sliderPosition = o.sliderValue = 50;
    return o;
  };
  const std::vector<ScrollBarCase> cases = {
      {"moved", [](QStyleOptionSlider& o) { o.sliderPosition = o.sliderValue = 100; }},
      {"longer range", [](QStyleOptionSlider& o) { o.maximum = 400; }},
      {"page", [](QStyleOptionSlider& o) { o.pageStep = 300; }},
      {"upside down", [](QStyleOptionSlider& o) { o.upsideDown = true; o.sliderPosition = o.sliderValue = 20; }},
      {"slider pressed", [](QStyleOptionSlider& o) {
         // The state alone does not say which part is pressed; the style reads that from the
         // active sub-control, so both have to be set.
         o.activeSubControls = QStyle::SC_ScrollBarSlider;
         o.state |= QStyle::State_Sunken;
       }},
      {"arrow hovered", [](QStyleOptionSlider& o) {
         o.activeSubControls = QStyle::SC_ScrollBarAddLine;
         o.state |= QStyle::State_MouseOver;
       }},
      {"longer", [](QStyleOptionSlider& o) { o.rect.setWidth(84); }},
      {"upright", [](QStyleOptionSlider& o) {
         // Orientation, state flag and rectangle have to agree for an upright bar. With Canvas's
         // offset of 4 the height of 50 ends at 54, within the 60 rows.
         o.orientation = Qt::Vertical;
         o.state &= ~QStyle::State_Horizontal;
         o.rect = QRect(0, 0, 16, 50);
       }},
      {"disabled", [](QStyleOptionSlider& o) {
         o.state &= ~QStyle::State_Enabled;
         o.palette.setCurrentColorGroup(QPalette::Disabled);
         // A strong colour of its own for the disabled group makes the change visible even in a
         // style that hardly greys a disabled bar.
         o.palette.setColor(QPalette::Disabled, QPalette::Button, QColor(90, 90, 90));
       }},
      {"palette", [](QStyleOptionSlider& o) { o.palette.setColor(QPalette::Button, QColor(251, 230, 153)); }},
      {"pixel ratio", [](QStyleOptionSlider&) {}, 2},
  };
  auto draw = [](const QStyle* style, const QStyleOptionSlider& o, qreal dpr) {
    return Canvas(dpr, [&](QPainter& p) { style->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, nullptr); });
  };
  for (const ScrollBarCase& c : cases) {
    SCOPED_TRACE(c.what);
    Styles s;
    const QStyleOptionSlider one = first();
    QStyleOptionSlider two = first();
    c.change(two);
    const QImage firstKept = draw(s.pictures.get(), one, 1);
    EXPECT_LE(LargestColourDifference(firstKept, draw(s.direct.get(), one, 1)), 1);
    EXPECT_EQ(s.pictures->PictureCount(), 1);
    const QImage secondDirect = draw(s.direct.get(), two, c.dpr);
    ASSERT_GT(LargestColourDifference(c.dpr == 1 ? firstKept : firstKept.scaled(secondDirect.size()), secondDirect), 1)
        << "the case shows no difference";
    EXPECT_LE(LargestColourDifference(draw(s.pictures.get(), two, c.dpr), secondDirect), 1);
    EXPECT_EQ(s.pictures->PictureCount(), 2);
    EXPECT_LE(LargestColourDifference(draw(s.pictures.get(), one, 1), firstKept), 0);
  }
}

// Where a copy could differ, the piece is drawn directly and no picture is kept.
TEST(StylePicturesTest, APainterACopyCouldNotMatchDrawsDirectly) {
  // A copy would have to be resampled under a scale or a shift of half a pixel. With opacity or
  // another composition mode each layer of the piece blends by itself, so blending the finished
  // picture once can give other colours.
  const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> painters = {
      {"scaled", [](QPainter& p) { p.scale(1.5, 1.5); }},
      {"half a pixel along", [](QPainter& p) { p.translate(0.5, 0); }},
      {"see-through", [](QPainter& p) { p.setOpacity(0.5); }},
      {"composing otherwise", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
  };
  for (const auto& painter : painters) {
    SCOPED_TRACE(painter.first);
    const auto& setUp = painter.second;
    Styles s;
    const std::unique_ptr<QStyleOption> o = Button(kOn | QStyle::State_On, {13, 13});
    auto draw = [&](const QStyle* style) {
      return Canvas(1, [&](QPainter& p) { style->drawPrimitive(QStyle::PE_IndicatorCheckBox, o.get(), &p, nullptr); },
                    setUp);
    };
    // Exactly 0, unlike the kept looks: both sides are expected to run the same direct drawing.
    EXPECT_EQ(LargestColourDifference(draw(s.pictures.get()), draw(s.direct.get())), 0);
    EXPECT_EQ(s.pictures->PictureCount(), 0);
  }
}

// A text, and what is changed of it or of the painter that draws it.
struct TextCase {
  const char* what;
  // Receives by reference the painter, rectangle, flags, text and role of the call, after they
  // have been given the values of the first look.
  std::function<void(QPainter&, QRect&, int&, QString&, QPalette::ColorRole&)> change;
  qreal dpr = 1;
  // Kept apart from `change` because a disabled text needs two things to agree, the argument of
  // the call and the palette's current group.
  bool enabled = true;
};

// An item's text is copied as the style draws it, and every part it is drawn from finds its
// own picture.
TEST(StylePicturesTest, ItemTextLooksAsTheStyleDrawsItInEveryLook) {
  QPalette palette = QApplication::palette();
  // Setting a colour without naming a group sets it in all groups, so the colour of the disabled
  // group has to be set after this line. The distinct colours let the cases of the role and of the
  // disabled text show.
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, QColor(0, 0, 160));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
  const std::vector<TextCase> cases = {
      {"another text", [](QPainter&, QRect&, int&, QString& t, QPalette::ColorRole&) { t = QStringLiteral("Taxable income"); }},
      {"bold", [](QPainter& p, QRect&, int&, QString&, QPalette::ColorRole&) {
         QFont f = p.font();
         f.setBold(true);
         p.setFont(f);
       }},
      {"larger", [](QPainter& p, QRect&, int&, QString&, QPalette::ColorRole&) {
         QFont f = p.font();
         f.setPointSize(f.pointSize() + 3);
         p.setFont(f);
       }},
      {"taller rectangle", [](QPainter&, QRect& r, int&, QString&, QPalette::ColorRole&) { r.setHeight(r.height() + 9); }},
      {"wider rectangle", [](QPainter&, QRect& r, int& f, QString&, QPalette::ColorRole&) {
         // Text aligned left looks the same in a wider rectangle; aligned right, it moves with the
         // right edge, here from 70 to 81.
         r.setWidth(r.width() + 11);
         f = Qt::AlignRight | Qt::AlignVCenter;
       }},
      {"aligned right", [](QPainter&, QRect&, int& f, QString&, QPalette::ColorRole&) { f = Qt::AlignRight | Qt::AlignVCenter; }},
      {"another role", [](QPainter&, QRect&, int&, QString&, QPalette::ColorRole& role) { role = QPalette::ButtonText; }},
      {"the pen's colour", [](QPainter& p, QRect&, int&, QString&, QPalette::ColorRole& role) {
         // With NoRole the style takes the pen and not a palette colour, so here the pen's colour
         // has to be part of what a picture is found by.
         role = QPalette::NoRole;
         p.setPen(QColor(160, 0, 0));
       }},
      {"right to left", [](QPainter& p, QRect&, int&, QString&, QPalette::ColorRole&) { p.setLayoutDirection(Qt::RightToLeft); }},
      {"without antialiasing", [](QPainter& p, QRect&, int&, QString&, QPalette::ColorRole&) {
         p.setRenderHint(QPainter::TextAntialiasing, false);
         // The larger font, 12 points in place of 9, makes this case differ from the first look
         // even where the hint by itself changes nothing.
         QFont f = p.font();
         f.setPointSize(f.pointSize() + 3);
         p.setFont(f);
       }},
      {"pixel ratio", [](QPainter&, QRect&, int&, QString&, QPalette::ColorRole&) {}, 2},
      {"disabled", [](QPainter&, QRect&, int&, QString&, QPalette::ColorRole&) {}, 1, false},
  };
  // A null case stands for the first look, with nothing changed.
  auto draw = [&](const QStyle* style, const TextCase* c, qreal dpr) {
    return Canvas(dpr, [&](QPainter& p) {
      QRect r(0, 0, 70, 18);
      int flags = Qt::AlignLeft | Qt::AlignVCenter;
      QString text = QStringLiteral("Salary");
      QPalette::ColorRole role = QPalette::WindowText;
      QFont f = QApplication::font();
      f.setPointSize(9);
      p.setFont(f);
      p.setPen(Qt::black);
      // A copy, so that switching to the disabled group does not carry over into the next drawing.
      QPalette pal = palette;
      // Runs after the font and pen are set; before them, its own font or pen would be
      // overwritten.
      if (c) c->change(p, r, flags, text, role);
      if (c && !c->enabled) pal.setCurrentColorGroup(QPalette::Disabled);
      style->drawItemText(&p, r, flags, pal, !c || c->enabled, text, role);
    });
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    Styles s;
    const QImage firstKept = draw(s.pictures.get(), nullptr, 1);
    EXPECT_LE(LargestColourDifference(firstKept, draw(s.direct.get(), nullptr, 1)), 1);
    const QImage secondDirect = draw(s.direct.get(), &c, c.dpr);
    ASSERT_GT(LargestColourDifference(c.dpr == 1 ? firstKept : firstKept.scaled(secondDirect.size()), secondDirect), 1)
        << "the case shows no difference";
    EXPECT_LE(LargestColourDifference(draw(s.pictures.get(), &c, c.dpr), secondDirect), 1);
    EXPECT_EQ(s.pictures->PictureCount(), 2);
  }
}

// An opaque background fills behind the text, and a style may etch or dither a disabled
// text from the painter's background: such text is drawn directly.
TEST(StylePicturesTest, TextDrawnFromThePaintersBackgroundIsNotKept) {
  // The palette is left as the application has it, since this test compares ways of drawing and
  // not colours.
  const QPalette palette = QApplication::palette();
  for (const char* name : {"fusion", "windows"}) {
    TStylePictures pictures(QStyleFactory::create(QLatin1String(name)));
    std::unique_ptr<QStyle> direct(QStyleFactory::create(QLatin1String(name)));
    auto draw = [&](const QStyle* style, bool opaque, bool enabled) {
      return Canvas(1, [&](QPainter& p) {
        p.setBackground(QColor(200, 230, 200));
        p.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        style->drawItemText(&p, QRect(0, 0, 70, 18), Qt::AlignLeft, palette, enabled, QStringLiteral("Salary"),
                            QPalette::WindowText);
      });
    };
    // Drawn first, while no picture exists, so the 0 below speaks for the opaque background alone.
    EXPECT_EQ(LargestColourDifference(draw(&pictures, true, true), draw(direct.get(), true, true)), 0) << name;
    EXPECT_EQ(pictures.PictureCount(), 0) << name;
    // Enters with a count of 0, so a picture counted afterwards comes from this disabled text on a
    // transparent background.
    EXPECT_LE(LargestColourDifference(draw(&pictures, false, false), draw(direct.get(), false, false)), 1) << name;
    // Only Fusion draws a disabled text as any other.
    EXPECT_EQ(pictures.PictureCount(), QLatin1String(name) == QLatin1String("fusion") ? 1 : 0) << name;
  }
}

// An item view's text item, and what is changed of it, of its view or of the painter.
struct ItemCase {
  const char* what;
  std::function<void(QStyleOptionViewItem&)> base;  // the first look, where it is not the plain one
  // Also receives the view, because the item's look depends on the widget as well: one case
  // disables the view and leaves the option as it was.
  std::function<void(QStyleOptionViewItem&, QWidget& view)> change;
  qreal dpr = 1;
};

// The plain first look is a selected item, so the highlight colours take part. Cases whose change
// a highlight could hide start from a base that removes the selection.
QStyleOptionViewItem TextItem(const QPalette& palette) {
  QStyleOptionViewItem o;
  o.rect = QRect(0, 0, 80, 20);
  o.state = kOn | QStyle::State_Selected;
  o.palette = palette;
  o.font = QApplication::font();
  o.font.setPointSize(9);
  // HasDisplay tells the style that the item has a text to measure and lay out.
  o.features = QStyleOptionViewItem::HasDisplay;
  o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.textElideMode = Qt::ElideRight;
  o.text = QStringLiteral("Salary");
  return o;
}

// Draws an item through `style` on a canvas, for the view `view` (null: no view).
QImage DrawItem(const QStyle* style, const QStyleOptionViewItem& o, const QWidget* view, qreal dpr = 1,
                const std::function<void(QPainter&)>& setUp = {}) {
  return Canvas(dpr, [&](QPainter& p) {
    // The option is copied because its widget has to be set; the view goes in both there and as
    // the argument, as a style may look at either.
    QStyleOptionViewItem at = o;
    at.widget = view;
    style->drawControl(QStyle::CE_ItemViewItem, &at, &p, view);
  }, setUp);
}

// A table cell or list entry of text is copied as the style draws it, and every part of the
// item, its view and the painter that it is drawn from finds its own picture.
TEST(StylePicturesTest, TextItemsLookAsTheStyleDrawsThemInEveryLook) {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Text, Qt::black);
  // Highlight colours that differ between the active, inactive and disabled groups make the cases
  // of an inactive window and a disabled view visible.
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(40, 80, 160));
  palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 200, 200));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(0, 0, 90));
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(230, 180, 180));
  // The elision cases need a text longer than the plain "Salary", so that the narrower width or
  // the other elide mode changes what is drawn.
  auto longText = [](QStyleOptionViewItem& o) { o.text = QStringLiteral("Salary and wages"); };
  // A selected item takes its text colour from HighlightedText, so a changed Text colour would not
  // show on it.
  auto plain = [](QStyleOptionViewItem& o) { o.state &= ~QStyle::State_Selected; };
  const std::vector<ItemCase> cases = {
      {"another text", {}, [](QStyleOptionViewItem& o, QWidget&) { o.text = QStringLiteral("Wages"); }},
      {"bold", {}, [](QStyleOptionViewItem& o, QWidget&) { o.font.setBold(true); }},
      {"larger", {}, [](QStyleOptionViewItem& o, QWidget&) { o.font.setPointSize(12); }},
      {"narrower: elided", longText, [](QStyleOptionViewItem& o, QWidget&) { o.rect.setWidth(60); }},
      {"elided on the left", longText, [](QStyleOptionViewItem& o, QWidget&) { o.textElideMode = Qt::ElideLeft; }},
      {"wrapped",
       [](QStyleOptionViewItem& o) {
         o.text = QStringLiteral("Salary and wages");
         // The first look already has the long text and the height of 40, room for a second line;
         // only WrapText is then left to change.
         o.rect.setHeight(40);
       },
       [](QStyleOptionViewItem& o, QWidget&) { o.features |= QStyleOptionViewItem::WrapText; }},
      {"taller", {}, [](QStyleOptionViewItem& o, QWidget&) { o.rect.setHeight(30); }},
      {"aligned right", {}, [](QStyleOptionViewItem& o, QWidget&) { o.displayAlignment = Qt::AlignRight | Qt::AlignVCenter; }},
      {"not selected", {}, [](QStyleOptionViewItem& o, QWidget&) { o.state &= ~QStyle::State_Selected; }},
      {"selected across the whole item", {}, [](QStyleOptionViewItem& o, QWidget&) { o.showDecorationSelected = true; }},
      {"window not active", {}, [](QStyleOptionViewItem& o, QWidget&) { o.state &= ~QStyle::State_Active; }},
      {"view disabled", {}, [](QStyleOptionViewItem&, QWidget& view) { view.setEnabled(false); }},
      {"text colour", plain, [](QStyleOptionViewItem& o, QWidget&) { o.palette.setColor(QPalette::Text, QColor(170, 0, 0)); }},
      {"shaded", plain, [](QStyleOptionViewItem& o, QWidget&) { o.backgroundBrush = QColor(255, 255, 150); }},
      {"right to left", {}, [](QStyleOptionViewItem& o, QWidget&) { o.direction = Qt::RightToLeft; }},
      {"pixel ratio", {}, [](QStyleOptionViewItem&, QWidget&) {}, 2},
  };

  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.what);
    Styles s;
    QWidget view;
    // The view is drawn under the style being tested; the test after this one shows that a view
    // under another style keeps no picture. setStyle does not take ownership, so the view is
    // declared after `s` and goes first.
    view.setStyle(s.pictures.get());
    QStyleOptionViewItem first = TextItem(palette);
    if (c.base) c.base(first);
    QStyleOptionViewItem second = first;
    const QImage firstKept = DrawItem(s.pictures.get(), first, &view);
    EXPECT_LE(LargestColourDifference(firstKept, DrawItem(s.direct.get(), first, &view)), 1);
    EXPECT_EQ(s.pictures->PictureCount(), 1);
    // Has to wait until the first look has been drawn both ways: the change may disable the view,
    // which both looks share.
    c.change(second, view);
    const QImage secondDirect = DrawItem(s.direct.get(), second, &view, c.dpr);
    ASSERT_GT(LargestColourDifference(c.dpr == 1 ? firstKept : firstKept.scaled(secondDirect.size()), secondDirect), 1)
        << "the case shows no difference";
    EXPECT_LE(LargestColourDifference(DrawItem(s.pictures.get(), second, &view, c.dpr), secondDirect), 1);
    EXPECT_EQ(s.pictures->PictureCount(), 2);
  }
}

// Items drawn from more than their text and colours, and painters a copy could not match,
// are drawn directly and keep nothing.
TEST(StylePicturesTest, ItemsACopyCouldNotMatchDrawDirectly) {
  const QPalette palette = QApplication::palette();
  QImage mark(8, 8, QImage::Format_ARGB32);
  mark.fill(Qt::red);
  QLinearGradient gradient(0, 0, 80, 0);
  gradient.setColorAt(0, Qt::yellow);
  gradient.setColorAt(1, Qt::blue);
  const std::vector<std::pair<const char*, std::function<void(QStyleOptionViewItem&)>>> items = {
      {"focused", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_HasFocus; }},
      {"being edited", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_Editing; }},
      {"with a tick box", [](QStyleOptionViewItem& o) {
         o.features |= QStyleOptionViewItem::HasCheckIndicator;
         o.checkState = Qt::Checked;
       }},
      {"with a picture", [&mark](QStyleOptionViewItem& o) {
         o.features |= QStyleOptionViewItem::HasDecoration;
         o.icon = QIcon(QPixmap::fromImage(mark));
         o.decorationSize = QSize(8, 8);
       }},
      {"over a gradient", [&gradient](QStyleOptionViewItem& o) {
         // The selection is removed because its highlight could cover the gradient.
         o.state &= ~QStyle::State_Selected;
         o.backgroundBrush = QBrush(gradient);
       }},
  };
  for (const auto& [what, change] : items) {
    SCOPED_TRACE(what);
    Styles s;
    QStyleOptionViewItem o = TextItem(palette);
    change(o);
    // Only a piece of the item may be kept (a tick box's mark), never the item: another
    // text adds no picture.
    EXPECT_LE(LargestColourDifference(DrawItem(s.pictures.get(), o, nullptr), DrawItem(s.direct.get(), o, nullptr)), 1);
    // The number is not fixed here, since a style may draw a part of the item, such as the tick
    // box, as a piece with its own picture.
    const int kept = s.pictures->PictureCount();
    o.text = QStringLiteral("Wages");
    EXPECT_LE(LargestColourDifference(DrawItem(s.pictures.get(), o, nullptr), DrawItem(s.direct.get(), o, nullptr)), 1);
    EXPECT_EQ(s.pictures->PictureCount(), kept);
  }
  const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> painters = {
      {"scaled", [](QPainter& p) { p.scale(1.5, 1.5); }},
      {"see-through", [](QPainter& p) { p.setOpacity(0.5); }},
      {"opaque background", [](QPainter& p) {
         p.setBackground(QColor(200, 230, 200));
         p.setBackgroundMode(Qt::OpaqueMode);
       }},
  };
  for (const auto& [what, setUp] : painters) {
    SCOPED_TRACE(what);
    Styles s;
    const QStyleOptionViewItem o = TextItem(palette);
    // Null view and exact equality: the painter alone has to be enough to make the item draw
    // directly.
    EXPECT_EQ(LargestColourDifference(DrawItem(s.pictures.get(), o, nullptr, 1, setUp),
                                      DrawItem(s.direct.get(), o, nullptr, 1, setUp)),
              0);
    EXPECT_EQ(s.pictures->PictureCount(), 0);
  }
  // A view under another style (a style sheet's) measures its items by that style's rules.
  Styles s;
  QWidget view;
  // A style sheet puts a style of its own on the widget, so the view's style is no longer the one
  // that draws the item below.
  view.setStyleSheet(QStringLiteral("QWidget { padding: 6px; }"));
  // The image is dropped; only the count of pictures matters.
  DrawItem(s.pictures.get(), TextItem(palette), &view);
  EXPECT_EQ(s.pictures->PictureCount(), 0);
}

// A titled group box's parts are found as the style finds them, whatever box was measured
// before: each part of the option and the font gives its own answer.
TEST(StylePicturesTest, GroupBoxPartsFollowTheTitleAndTheFont) {
  // One pair of styles serves all the changes, unlike in the tests of looks, so that an answer
  // remembered from an earlier box could be given wrongly to a later one.
  Styles s;
  QGroupBox box;
  box.resize(200, 100);
  auto option = [&] {
    QStyleOptionGroupBox o;
    // Takes state, palette, direction and font metrics from the box as it is now; the lines below
    // then fix the rest, and each change starts from that.
    o.initFrom(&box);
    o.rect = QRect(0, 0, 200, 100);
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    o.text = QStringLiteral("Spouse");
    o.textAlignment = Qt::AlignLeft;
    o.lineWidth = 1;
    return o;
  };
  const std::vector<std::pair<const char*, std::function<void(QStyleOptionGroupBox&)>>> changes = {
      {"as it was", [](QStyleOptionGroupBox&) {}},
      {"longer title", [](QStyleOptionGroupBox& o) { o.text = QStringLiteral("Spouse and dependants"); }},
      {"centred title", [](QStyleOptionGroupBox& o) { o.textAlignment = Qt::AlignHCenter; }},
      {"with a tick", [](QStyleOptionGroupBox& o) { o.subControls |= QStyle::SC_GroupBoxCheckBox; }},
      {"wider", [](QStyleOptionGroupBox& o) { o.rect.setWidth(260); }},
      {"moved", [](QStyleOptionGroupBox& o) { o.rect.moveTo(7, 3); }},
      {"right to left", [](QStyleOptionGroupBox& o) { o.direction = Qt::RightToLeft; }},
      {"flat", [](QStyleOptionGroupBox& o) { o.features = QStyleOptionFrame::Flat; }},
      {"larger font", [&box](QStyleOptionGroupBox& o) {
         // Changes the shared box itself, and the font stays changed, so this entry has to remain
         // the last. The option was filled before the change, which is why its metrics are taken
         // again.
         QFont f = box.font();
         f.setPointSize(f.pointSize() + 6);
         box.setFont(f);
         o.fontMetrics = box.fontMetrics();
       }},
  };
  for (const auto& [what, change] : changes) {
    QStyleOptionGroupBox o = option();
    change(o);
    // All four parts are asked for every time, even the tick box that only one of the changes has;
    // the kept style must answer as the wrapped one does there too.
    for (QStyle::SubControl part : {QStyle::SC_GroupBoxFrame, QStyle::SC_GroupBoxLabel, QStyle::SC_GroupBoxContents,
                                    QStyle::SC_GroupBoxCheckBox})
      EXPECT_EQ(s.pictures->subControlRect(QStyle::CC_GroupBox, &o, part, &box),
                s.direct->subControlRect(QStyle::CC_GroupBox, &o, part, &box))
          << what << " part " << part;
  }
}

// Plain widgets under the application's style look as the style they wrap draws them.
TEST(StylePicturesTest, PlainWidgetsLookAsTheWrappedStyleDrawsThem) {
  // The test runs on the application's own style, so it depends on the test program having
  // installed a TStylePictures.
  auto* kept = dynamic_cast<TStylePictures*>(QApplication::style());
  ASSERT_NE(kept, nullptr) << "the application's style keeps no pictures";
  QWidget w;
  w.resize(320, 240);
  auto* box = new QGroupBox(QStringLiteral("Spouse"), &w);
  box->setGeometry(5, 5, 300, 120);
  auto* tick = new QCheckBox(QStringLiteral("Had a spouse"), box);
  tick->setGeometry(10, 25, 150, 22);
  tick->setChecked(true);
  auto* plain = new QCheckBox(QStringLiteral("Not ticked"), box);
  plain->setGeometry(10, 50, 150, 22);
  auto* yes = new QRadioButton(QStringLiteral("Yes"), box);
  yes->setGeometry(170, 25, 60, 22);
  yes->setChecked(true);
  auto* no = new QRadioButton(QStringLiteral("No"), box);
  no->setGeometry(170, 50, 60, 22);
  no->setEnabled(false);
  auto* ok = new QPushButton(QStringLiteral("OK"), &w);
  ok->setGeometry(5, 135, 80, 26);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &w);
  cancel->setGeometry(95, 135, 80, 26);
  auto* label = new QLabel(QStringLiteral("Amounts in whole dollars"), &w);
  label->setGeometry(5, 170, 250, 20);
  auto* red = new QLabel(QStringLiteral("Amounts in whole dollars"), &w);
  red->setGeometry(5, 195, 250, 20);
  // The sheet gives this label a style of its own, so it is passed over when the other widgets
  // change style below.
  red->setStyleSheet(QStringLiteral("color: rgb(176, 0, 0);"));
  // A list that scrolls both ways, moved down a little.
  auto* area = new QScrollArea(&w);
  area->setGeometry(260, 130, 55, 105);
  auto* inside = new QWidget;
  // Larger than the area of 55 by 105 in both directions, so that both scroll bars are needed.
  inside->resize(140, 400);
  area->setWidget(inside);
  area->verticalScrollBar()->setValue(60);
  w.show();
  QApplication::processEvents();
  // Twice through the pictures: made, then found.
  const QImage made = w.grab().toImage();
  const QImage found = w.grab().toImage();
  // Only a lower bound, because the style belongs to the whole application and may hold pictures
  // of other widgets.
  EXPECT_GT(kept->PictureCount(), 0);
  // A style set on a widget does not reach its children, so each child is switched by itself and
  // the window after them.
  for (QWidget* c : w.findChildren<QWidget*>())
    if (c != red) c->setStyle(kept->baseStyle());
  w.setStyle(kept->baseStyle());
  QApplication::processEvents();
  const QImage direct = w.grab().toImage();
  EXPECT_LE(LargestColourDifference(made, direct), 1);
  EXPECT_LE(LargestColourDifference(found, direct), 1);
}

// A table's cells under the application's style look as the style it wraps draws them:
// plain, selected, shaded, aligned, elided, in an active and an inactive window.
TEST(StylePicturesTest, TableCellsLookAsTheWrappedStyleDrawsThem) {
  auto* kept = dynamic_cast<TStylePictures*>(QApplication::style());
  ASSERT_NE(kept, nullptr) << "the application's style keeps no pictures";
  QTableWidget table(4, 3);
  table.resize(320, 140);
  // Empty, short and overlong texts, with figures in the middle column, cover cells with nothing
  // to draw, elided text and text aligned right.
  const char* texts[4][3] = {{"Salary", "1200", ""},
                             {"Interest from a long-named bank account", "35.50", "x"},
                             {"", "-12", "Dividends"},
                             {"Rent", "", "7"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      auto* it = new QTableWidgetItem(QString::fromUtf8(texts[r][c]));
      if (c == 1) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table.setItem(r, c, it);
    }
  table.item(3, 0)->setBackground(QColor(255, 255, 150));
  table.item(2, 2)->setForeground(QColor(170, 0, 0));
  // NoUpdate moves the current cell without selecting it, so the current cell (1, 1) and the
  // selected cell (0, 0) are different ones.
  table.setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
  table.item(0, 0)->setSelected(true);
  table.show();
  QApplication::processEvents();
  // Grabs the viewport only, which leaves the headers and the table's frame out of the comparison.
  auto grab = [&] { return table.viewport()->grab().toImage(); };
  auto direct = [&] {
    table.setStyle(kept->baseStyle());
    const QImage image = grab();
    // A null style gives the table back the application's style, so the next grab goes through the
    // pictures again.
    table.setStyle(nullptr);
    return image;
  };
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    if (active) QApplication::setActiveWindow(&table);
    else QApplication::setActiveWindow(nullptr);
    // Lets the change of active window reach the table before it is grabbed; otherwise the state
    // might still be that of the round before.
    QApplication::processEvents();
    const QImage made = grab();
    const QImage found = grab();
    // Grabbed inside the loop, as the highlight can differ between an active and an inactive
    // window and must be compared within one state.
    const QImage theirs = direct();
    EXPECT_LE(LargestColourDifference(made, theirs), 1);
    EXPECT_LE(LargestColourDifference(found, theirs), 1);
  }
  // Changed texts are drawn anew.
  table.item(0, 1)->setText(QStringLiteral("99999"));
  table.item(1, 0)->setText(QStringLiteral("Interest"));
  // The two arguments may be evaluated in either order; direct() restores the style before it
  // returns, so grab() draws through the pictures both ways.
  EXPECT_LE(LargestColourDifference(grab(), direct()), 1);
}

}  // namespace stylepicturestest_cpp
}  // namespace ovix::shell
