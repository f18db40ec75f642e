// Test helper: dialog files on disk, written with the project's XML writer or built byte by byte.
#ifndef DIALOGFILESUPPORT_H
#define DIALOGFILESUPPORT_H

#include "FactoryTestSupport.h"
#include "FileTestSupport.h"
#include "GUIResourceFileHandler.h"
#include "GUIStandardFactory.h"
#include "GUIStreamWriterXML.h"
#include "Streaming/BinaryStreamBuilder.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A plain object's binary fields (class version 7), without behaviour and layouter.
inline CBinaryBuilder& BinaryPlainObject(CBinaryBuilder& rk, int32_t iID, float fX)
{
    rk.Int(7).Float(fX).Float(2).Float(30).Float(40).Int(iID);
    rk.Bool(true).Bool(false).Bool(false).Bool(false).Bool(false).UByte(200).Bool(false);
    return rk.Int(0).Int(0);
}

// A fresh factory manager with the standard factory, and resources looked up in a temporary
// directory.
class CDialogFileFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        CGUIFactoryManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Files().SetResourcePathPrefix(Str(m_kDir.Path() + "/"));
    }
    void TearDown() override
    {
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), 0u) << "every file opened was closed";
        CGUIResourceFileHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteProperties();
    }
    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

    // The dialog file text for the object, as the project's XML writer writes one.
    static std::string DialogXML(CGUIObject& rkRoot, int iVersion = 1)
    {
        CMemorySink kSink;
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kSink.File());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(iVersion);
        rkRoot.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
        return kSink.Bytes();
    }
    // A composite of ID iTop with one plain child of ID iTop + 1.
    static std::string SampleDialog(int iTop, int iVersion = 1)
    {
        CGUICompositeObject kTop(nullptr, 1, 2, 30, 40, static_cast<ObjectHandle_t>(iTop));
        new CGUIObject(&kTop, 3, 4, 5, 6, static_cast<ObjectHandle_t>(iTop + 1));
        return DialogXML(kTop, iVersion);
    }

    CTempDir m_kDir;
};

#endif
