// Tests of the streaming exceptions: the report text and what the control exception carries.
#include "GUIStreamingControlException.h"
#include "GUIStreamingException.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct ReportCase
{
    const char* pcPath;
    uB_UInt uiLine;
    const char* pcExpected;
    const char* pcActual;
    const char* pcReport;
};

// Each case gives the constructor's four arguments and the full report expected; the report always
// starts with path and line, and the "Expected tag" and "Read tag" parts each appear only when
// their tag is non-empty.
TEST(GUIStreamingException, ReportText)
{
    const ReportCase akCases[] = {
        {"dialog.xml", 12, "Width", "Height",
         "Problem encountered while streaming file dialog.xml (Line 12) \nExpected tag: Width. Read tag: Height. \n"},
        {"", 7, "", "", "Problem encountered while streaming file  (Line 7) \n"},
        {"a.bin", 1, "", "YPos", "Problem encountered while streaming file a.bin (Line 1) \nRead tag: YPos. \n"},
        {"", 4294967295u, "XPos", "", "Problem encountered while streaming file  (Line 4294967295) \nExpected tag: XPos. \n"},
    };
    for (const ReportCase& k : akCases)
    {
        const CGUIStreamingException kException(U(k.pcPath), k.uiLine, U(k.pcExpected), U(k.pcActual));
        EXPECT_EQ(ToStdString(kException.Report()), k.pcReport) << k.pcReport;
        // Through a base reference, the same text shows Report is dispatched to the streaming
        // exception's version.
        const CGUIException& rkBase = kException;
        EXPECT_EQ(ToStdString(rkBase.Report()), k.pcReport) << "Report is virtual";
    }
}

TEST(GUIStreamingException, CatcherSetsPathAndLine)
{
    try
    {
        throw CGUIStreamingException(uB_String(), 3, U("A"), U("B"));
    }
    catch (CGUIStreamingException& rk)
    {
        rk.SetStreamingFilePath(U("props.xml"));
        rk.SetLineNo(9);
        EXPECT_EQ(ToStdString(rk.Report()),
                  "Problem encountered while streaming file props.xml (Line 9) \nExpected tag: A. Read tag: B. \n");
    }
}

TEST(GUIStreamingControlException, CarriesObjectButNeverOwnsIt)
{
    // The address is only compared, never dereferenced, so any non-null value serves.
    CGUIObject* pkObject = reinterpret_cast<CGUIObject*>(0x1234);
    const CGUIStreamingException kPlain(U("f.xml"), 5, U("E"), U("R"));
    // Built from a plain exception: no object, and the report text is unchanged.
    const CGUIStreamingControlException kFromPlain(kPlain);
    EXPECT_EQ(kFromPlain.GetGUIObject(), nullptr);
    EXPECT_EQ(ToStdString(kFromPlain.Report()), ToStdString(kPlain.Report()));

    CGUIStreamingControlException kWithObject(U("g.xml"), 6, uB_String(), uB_String(), pkObject);
    CGUIStreamingControlException kCopy(kWithObject);
    EXPECT_EQ(kCopy.GetGUIObject(), pkObject);
    EXPECT_EQ(ToStdString(kCopy.Report()), "Problem encountered while streaming file g.xml (Line 6) \n");

    // Assignment takes the source's null object along with its line number 5.
    kCopy = kFromPlain;
    EXPECT_EQ(kCopy.GetGUIObject(), nullptr);
    EXPECT_EQ(kCopy.GetLineNo(), 5u);
    kCopy.SetGUIObject(pkObject);
    EXPECT_EQ(kCopy.GetGUIObject(), pkObject);

    // Caught as the plain kind, as readers of a whole file do.
    try
    {
        // Throwing copies the exception; catching it by the plain type shows the control kind
        // derives from it and keeps the line.
        throw kWithObject;
    }
    catch (const CGUIStreamingException& rk)
    {
        EXPECT_EQ(rk.GetLineNo(), 6u);
    }
}
}  // namespace
