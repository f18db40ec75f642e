// The demo's menu on a memory screen: layout per root height, opening and closing, and the
// dialog switch that an icon queues.
#include "Control/GUIButton.h"
#include "DemoTestSupport.h"
#include "Menu.h"
#include "MyGUI.h"

namespace
{
class MenuTest : public CDemoFixture
{
protected:
    CMyGUI& Root(uB_Value vWidth = 800, uB_Value vHeight = 480)
    {
        m_pkRoot.reset(new CMyGUI(0, 0, vWidth, vHeight, NO_HANDLE));
        return static_cast<CMyGUI&>(*m_pkRoot);
    }
    // The icon buttons of the box, in child order (the box's first child is its background).
    static std::vector<CGUIButton*> Icons(const Menu& rkMenu)
    {
        std::vector<CGUIButton*> ak;
        CGUICompositeObject* pkBox = rkMenu.GetButtonBox();
        for (uB_UInt ui = 0; ui < pkBox->GetNumberOfChildren(); ++ui)
            if (CGUIButton* pk = dynamic_cast<CGUIButton*>(pkBox->GetChild(ui)))
                ak.push_back(pk);
        return ak;
    }
};

TEST_F(MenuTest, OpensOnClickAndSlidesTheBoxIn)
{
    CMyGUI& rkRoot = Root();
    Menu* pkMenu = rkRoot.GetMenu();
    ASSERT_NE(pkMenu, nullptr);
    EXPECT_FALSE(pkMenu->IsExpanded());
    EXPECT_EQ(pkMenu->GetButtonBox()->GetRelYPos(), -74);
    Click(33, 32);
    EXPECT_TRUE(pkMenu->IsExpanded());
    Run(600);
    EXPECT_EQ(pkMenu->GetButtonBox()->GetRelYPos(), 0);
    EXPECT_EQ(pkMenu->GetHeight(), 74);
    CGUIObject* b = pkMenu->GetButtonBox();
    printf("box abs %f %f vis h %f menu vis h %f\n", b->GetAbsXPos(), b->GetAbsYPos(), b->GetAbsYPosBEdge()-b->GetAbsYPos(), pkMenu->GetAbsYPosBEdge()-pkMenu->GetAbsYPos());
    printf("px %08x %08x %08x\n", m_pkScreen->At(700, 70), m_pkScreen->At(700, 10), m_pkScreen->At(33, 32));
}
}  // namespace
