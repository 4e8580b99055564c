// Finding the card under a window pixel through a real device's camera.
#include "CardsTestSupport.h"
#include "GLTestWindow.h"
#include "TestSupport.h"
#include "Engine/Render/EngDevice.h"

using ctest::CardsTest;

// The eye looks at the table origin from in front and above, so the pixel at
// the window's centre meets each height of the table at a different point:
// the pile's own height must be taken into account.
TEST_F(CardsTest, CardUnderTheCursorUsesThePileHeight)
{
    VTEST_REQUIRE_DISPLAY();
    vtest::GLTestWindow gl(640, 480);
    ASSERT_TRUE(gl.Ok());
    Vector3d eye = {0, -30, 50}, target = {0, 0, 0};
    gl.Device()->SetupLookAtView(&eye, &target);

    // The centre ray meets the plane z = 10 at (0, -6).
    auto pile = MakePile("p", "ah 2h 3h", 4, CARDS_ALIGN_VERT_FROM_TOP, 0, -5, 0);
    pile->SetPos(0, -5, 10);
    EXPECT_EQ(2, pile->GetCardNumberThatCursorIsInside(320, 240));  // top card covers (0, -6)
    EXPECT_EQ(-1, pile->GetCardNumberThatCursorIsInside(5, 5));

    float x = 0, y = 0;
    ASSERT_TRUE(cards->Get3dPointUnderCursor(320, 240, 10, &x, &y));
    EXPECT_NEAR(0, x, 0.01f);
    EXPECT_NEAR(-6, y, 0.01f);
    pile->SetPos(0, -5, 0);  // on the table the same pixel lands beyond the pile
    EXPECT_EQ(-1, pile->GetCardNumberThatCursorIsInside(320, 240));
}
