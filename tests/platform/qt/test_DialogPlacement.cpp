#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>
#include <cstdlib>

#include "platform/qt/DialogPlacement.h"
#include "platform/qt/ModalSeam.h"

using platform::CentredOver;

namespace {

struct PlacementCase {
    const char* name;
    QRect owner;
    QSize size;
    QPoint expected;
};

class CentredOverTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(CentredOverTest, CentresAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    EXPECT_EQ(CentredOver(GetParam().owner, GetParam().size, screen), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CentredOverTest,
    ::testing::Values(PlacementCase{"Inside", QRect(200, 100, 800, 600), QSize(400, 300), QPoint(400, 250)},
                      // A small owner near the corner: centred, it would stick out at the left.
                      PlacementCase{"SmallOwnerInTheCorner", QRect(66, 66, 360, 333), QSize(500, 400), QPoint(0, 33)},
                      PlacementCase{"OwnerAtTheRightEdge", QRect(1100, 600, 400, 400), QSize(300, 300), QPoint(980, 500)},
                      PlacementCase{"LargerThanTheScreen", QRect(0, 0, 1280, 800), QSize(1500, 900), QPoint(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogPlacementTest, EveryModalDialogOpensOverItsOwnersWindow)
{
    QWidget owner;
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    QWidget inner(&owner); // the dialog's parent is a control inside the window
    QDialog dialog(&inner);
    dialog.resize(200, 100);
    QRect shown;
    {
        platform::ScopedModalAnswerer answer([&](QDialog& d) {
            shown = d.frameGeometry();
            return int(QDialog::Accepted);
        });
        platform::ExecModal(dialog);
    }
    EXPECT_LE(std::abs(shown.center().x() - owner.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(shown.center().y() - owner.frameGeometry().center().y()), 1);
}

} // namespace
