/*
 * Checks that the settings and About windows keep every text whole and keep their layout's
 * proportions under each of several desktop fonts. desktopFonts builds the list of fonts. SetUp
 * applies each font to the application, skipping fonts that are not installed, and the destructor
 * restores the earlier font. expectTextsWholeAndProportionsKept gathers the window's controls and
 * asks textFits about each one. It also compares each widget's geometry with its table bounds,
 * scaled by the window's own width ratio.
 */
#include "core/MainWindow.h"
#include "gui/StartedProgramFixture.h"
#include "platform/ContainerControl.h"
#include "platform/GroupBox.h"
#include "services/AboutWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A desktop font: a family that desktops use, at a size that they offer.
struct DesktopFont {
    const char* family;
    int points;

    friend void PrintTo(const DesktopFont& font, std::ostream* out) {
        *out << font.family << ' ' << font.points;
    }
};

// Three families at 8 to 12 points each, which makes fifteen fonts in all.
std::vector<DesktopFont> desktopFonts() {
    std::vector<DesktopFont> fonts;
    for (const char* family : {"DejaVu Sans", "Cantarell", "Noto Sans"}) {
        for (int points = 8; points <= 12; ++points) {
            fonts.push_back({family, points});
        }
    }
    return fonts;
}

// Whether the control's text shows whole in the control, as the widget itself measures it.
::testing::AssertionResult textFits(const platform::Control& control) {
    QWidget* widget = control.NativeWidget();
    const QSize room = widget->size();
    QSize needed;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // The caption within the button's frame (the style's least button width aside).
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The needed width is the caption's advance plus the frame the style keeps around the
        // contents rectangle, that is, the widget width minus the contents width. The needed
        // height is the button's size hint.
        needed = QSize(button->fontMetrics().horizontalAdvance(button->text()) + room.width() -
                           inside.width(),
                       button->sizeHint().height());
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // A five-character number with the cursor after it shows without scrolling.
        const auto cursor = [field] {
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        const QString text = field->text();
        // Puts a sample number in, measures the cursor's x at the start and again after end(), and
        // restores the original text before either return. The text counts as whole when the
        // cursor travelled at least the text's advance and its right edge stays inside the field.
        field->setText(QStringLiteral("33.75"));
        field->setCursorPosition(0);
        const int start = cursor().center().x();
        field->end(false);
        const int shown = cursor().center().x() - start;
        const int wanted = field->fontMetrics().horizontalAdvance(field->text());
        const bool whole = cursor().right() < room.width() && shown >= wanted;
        field->setText(text);
        if (!whole) {
            return ::testing::AssertionFailure()
                   << control.Name() << ": 33.75 scrolls in " << room.width() << " pixels";
        }
        // For a field only the height is then checked against the size hint, since a width of 0
        // never exceeds the room.
        needed = QSize(0, field->sizeHint().height());
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        // For group boxes only the width is checked, since a height of 0 always fits.
        needed = QSize(box->minimumSizeHint().width(), 0);
    } else if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) ||
               qobject_cast<QRadioButton*>(widget)) {
        needed = widget->sizeHint();
    }
    // Widgets of any other kind leave needed as the default QSize of -1 by -1, which always
    // passes.
    if (needed.width() > room.width() || needed.height() > room.height()) {
        return ::testing::AssertionFailure()
               << control.Name() << " needs " << needed.width() << "x" << needed.height()
               << ", has " << room.width() << "x" << room.height();
    }
    return ::testing::AssertionSuccess();
}

// Every text whole, the group boxes' captions above their controls, and the table's proportions
// kept: each control where the window's own scale puts it, give or take the rounding.
void expectTextsWholeAndProportionsKept(const platform::Window& window, QSize table) {
    // The scale comes from the width alone. The height must follow the same scale within one
    // pixel, and no window may be smaller than its table.
    const double scale = static_cast<double>(window.Width()) / table.width();
    EXPECT_GE(scale, 1.0);
    EXPECT_NEAR(window.Height(), table.height() * scale, 1.0) << "not one scale";
    // The allowed error grows with the scale. At scale 1.2, a table length of 100 may land
    // anywhere from 117.8 to 122.2 pixels.
    const auto near = [scale](int pixels, int tableLength) {
        return std::abs(pixels - tableLength * scale) <= 1.0 + scale;
    };
    // Controls inside a container are collected one level deep, and deeper nesting is not visited.
    std::vector<const platform::Control*> controls;
    for (const auto& control : window.Controls().All()) {
        controls.push_back(control.get());
        if (const auto* panel = dynamic_cast<const platform::ContainerControl*>(control.get())) {
            for (const auto& inside : panel->Controls().All()) {
                controls.push_back(inside.get());
            }
        }
    }
    for (const platform::Control* control : controls) {
        EXPECT_TRUE(textFits(*control));
        const platform::Control::Bounds& bounds = control->TableBounds();
        const QRect geometry = control->NativeWidget()->geometry();
        EXPECT_TRUE(near(geometry.x(), bounds.left) && near(geometry.y(), bounds.top) &&
                    near(geometry.width(), bounds.width) && near(geometry.height(), bounds.height))
            << control->Name() << " at " << geometry.x() << "," << geometry.y() << " "
            << geometry.width() << "x" << geometry.height() << " for scale " << scale;
        // Each control whose parent is this group box must start no higher than the box's top plus
        // its caption height. The caption height is taken from the top of the contents rectangle.
        if (const auto* box = dynamic_cast<const platform::GroupBox*>(control)) {
            const int caption = box->NativeWidget()->contentsRect().top();
            for (const platform::Control* inside : controls) {
                if (inside->Parent() == box) {
                    EXPECT_LE(box->NativeWidget()->y() + caption, inside->NativeWidget()->y())
                        << box->Name() << "'s caption runs into " << inside->Name();
                }
            }
        }
    }
}

class WindowFontTest : public StartedProgramFixture,
                       public ::testing::WithParamInterface<DesktopFont> {
protected:
    // The application font is saved before SetUp replaces it and is put back in the destructor, so
    // later tests see the font they started with.
    WindowFontTest() : desktopFont_(QApplication::font()) {}
    ~WindowFontTest() override { QApplication::setFont(desktopFont_); }

    void SetUp() override {
        // A skipped test returns before setFont, so the font restored afterwards is unchanged.
        if (!QFontDatabase::families().contains(QString::fromUtf8(GetParam().family))) {
            GTEST_SKIP() << GetParam().family << " is not installed";
        }
        QApplication::setFont(QFont(QString::fromUtf8(GetParam().family), GetParam().points));
    }

private:
    QFont desktopFont_;
};

TEST_P(WindowFontTest, EveryTextOfTheSettingsWindowIsWhole) {
    load("DISTANCE = 123456\n");
    MainWindow& window = mainWindow();
    window.Show();
    // The settings window's table is 310 by 400 and the About window's is 300 by 100. Each shown
    // window must be at least that large.
    expectTextsWholeAndProportionsKept(window, QSize(310, 400));
}

TEST_P(WindowFontTest, EveryTextOfTheAboutWindowIsWhole) {
    AboutWindow& window = aboutWindow();
    window.Show();
    expectTextsWholeAndProportionsKept(window, QSize(300, 100));
}

// Test names join the family and size with spaces removed, so DejaVu Sans at 8 points gives
// DejaVuSans8. This keeps each name to the letters and digits that gtest allows in parameter
// names.
INSTANTIATE_TEST_SUITE_P(DesktopFonts, WindowFontTest, ::testing::ValuesIn(desktopFonts()),
                         [](const auto& font) {
                             std::string name =
                                 std::string(font.param.family) + std::to_string(font.param.points);
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
