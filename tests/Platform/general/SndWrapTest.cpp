// Tests of the sound wrapper base: its table size, the refusal to grow, and its slot in the component manager.
#include "GUIComponentManager.h"
#include "RecordingSndWrap.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

// The base keeps the size it starts with and answers a request to grow with two warnings.
TEST(SndWrap, TableStartsAtTheApplicationSizeAndTheBaseRefusesToGrowIt)
{
    CTraceCapture kTrace;
    CRecordingSndWrap kRefusing(false);
    EXPECT_EQ(kRefusing.GetNOFSounds(), cuiNOFSoundResources);
    EXPECT_FALSE(kRefusing.SetNOFSounds(11));
    EXPECT_EQ(kRefusing.GetNOFSounds(), cuiNOFSoundResources);
    const std::vector<std::string> akLines = kTrace.Lines();
    // Exactly two lines, so constructing the wrapper logs nothing.
    ASSERT_EQ(akLines.size(), 2u);
    EXPECT_EQ(akLines[0], "WARNING:  Total number of sounds is fix for this SndWrapper. \n");
    EXPECT_EQ(akLines[1], "WARNING:  Request for a total of 11 sounds has been ignored. \n");
}

TEST(SndWrap, DeletingTheRegisteredWrapperEmptiesItsSlot)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    {
        CRecordingSndWrap kWrap(true);
        EXPECT_EQ(&rkManager.GetSndWrap(), &kWrap);
    }
    EXPECT_FALSE(rkManager.HasSndWrap()) << "the destructor cleared the slot";

    // Not kept in a variable: the constructor registers it, and DeleteInstance deletes it through
    // the manager's slot.
    new CRecordingSndWrap(true);
    ASSERT_TRUE(rkManager.HasSndWrap());
    CSndWrap::DeleteInstance();
    EXPECT_FALSE(rkManager.HasSndWrap());
    CSndWrap::DeleteInstance();  // nothing registered: nothing happens
    EXPECT_FALSE(rkManager.HasSndWrap());
}
