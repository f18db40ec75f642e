// Tests of the framework exception classes: hierarchy and report text.
#include "GUIException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Narrows each UTF-32 code point to one char, which is enough for the ASCII report texts compared
// below.
std::string ToStd(const uB_String& k)
{
    std::string s;
    for (uB_UInt i = 0; i < k.GetLength(); ++i)
        s += static_cast<char>(k.GetCharacterUTF32At(i));
    return s;
}
}  // namespace

TEST(GUIException, DerivedAreCaughtAsBaseAndReportTheBaseText)
{
    // Each thrower raises a different class, and one catch by const reference to the base must
    // take all three.
    const std::function<void()> akThrowers[] = {
        [] { throw CGUIException(); },
        [] { throw CGUIIllegalChildException(); },
        [] { throw CGUIStackUnderflowException(); },
    };
    for (const auto& kThrow : akThrowers)
    {
        bool bCaught = false;
        try
        {
            kThrow();
        }
        catch (const CGUIException& e)
        {
            bCaught = true;
            // The expected text is the same for all three classes.
            EXPECT_EQ(ToStd(e.Report()), "A CGUIException is thrown: ");
        }
        // Fails if a thrower returned without throwing.
        EXPECT_TRUE(bCaught);
    }
}

TEST(GUIException, ReportIsVirtual)
{
    // Report is called through a base pointer; the casts then confirm the object keeps its derived
    // type and is not the sibling class.
    std::unique_ptr<CGUIException> pk(new CGUIStackUnderflowException());
    EXPECT_EQ(ToStd(pk->Report()), "A CGUIException is thrown: ");
    EXPECT_NE(dynamic_cast<CGUIStackUnderflowException*>(pk.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CGUIIllegalChildException*>(pk.get()), nullptr);
}
