// Tests of WorkingMemory: first-fit pieces, buffer growth, release and the peak count.
#include "WorkingMemory.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(WorkingMemory, GrowsAndReleases)
{
    const size_t uiBaseline = uB_GetUsedMemory();
    {
        WorkingMemory kMemory(100);
        EXPECT_EQ(kMemory.GetBufferCount(), 1u);
        EXPECT_EQ(kMemory.GetMaxBufferCount(), 1u);
        unsigned char* pub60 = static_cast<unsigned char*>(kMemory.Acquire(60));
        unsigned char* pub50 = static_cast<unsigned char*>(kMemory.Acquire(50));
        EXPECT_EQ(kMemory.GetBufferCount(), 2u);  // 60 + 50 does not fit the first buffer
        unsigned char* pub300 = static_cast<unsigned char*>(kMemory.Acquire(300));
        EXPECT_EQ(kMemory.GetBufferCount(), 3u);  // larger than the initial size: its own buffer
        unsigned char* pub39 = static_cast<unsigned char*>(kMemory.Acquire(39));
        EXPECT_EQ(pub39, pub60 + 60);  // first fit: back in the first buffer, ending before its end
        unsigned char* pub49 = static_cast<unsigned char*>(kMemory.Acquire(49));
        EXPECT_EQ(pub49, pub50 + 50);
        EXPECT_EQ(kMemory.GetBufferCount(), 3u);
        // Every byte of every piece is usable and the pieces do not overlap.
        std::memset(pub60, 1, 60);
        std::memset(pub50, 2, 50);
        std::memset(pub300, 3, 300);
        std::memset(pub39, 4, 39);
        std::memset(pub49, 5, 49);
        EXPECT_EQ(pub60[59], 1);
        EXPECT_EQ(pub50[49], 2);
        EXPECT_EQ(pub300[299], 3);
        EXPECT_EQ(pub39[38], 4);

        kMemory.Release();
        EXPECT_EQ(kMemory.GetBufferCount(), 1u);
        EXPECT_EQ(kMemory.GetMaxBufferCount(), 3u);  // the peak stays
        EXPECT_EQ(kMemory.Acquire(10), pub60);       // the first buffer starts over
        kMemory.Release();
    }
    EXPECT_EQ(uB_GetUsedMemory(), uiBaseline);
}

TEST(WorkingMemory, APieceEndsStrictlyBeforeTheBuffersEnd)
{
    WorkingMemory kFits(100);
    kFits.Acquire(99);
    EXPECT_EQ(kFits.GetBufferCount(), 1u);
    WorkingMemory kFull(100);
    kFull.Acquire(100);
    EXPECT_EQ(kFull.GetBufferCount(), 2u);
    EXPECT_EQ(kFull.GetMaxBufferCount(), 2u);
}
