// Test helper: streams an object out with the writer of either format into memory and back in through the matching reader.
#ifndef STREAMROUNDTRIP_H
#define STREAMROUNDTRIP_H

#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIObject.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "Harrowvane.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// XML, or the binary format in one byte order and alignment.
struct StreamFormat
{
    FileType_t eType;
    FileEndianess_t eEndianess;
    FileAlignment_t eAlignment;
};

inline std::string FormatName(const StreamFormat& kFormat)
{
    if (kFormat.eType == FILE_TYPE_XML)
        return "xml";
    static const char* const apcAlignments[] = {"8", "16", "32", "64"};
    return std::string("binary ") + (kFormat.eEndianess == FILE_ENDIANESS_LITTLE ? "little" : "big") + "-endian " +
           apcAlignments[kFormat.eAlignment & 3] + "-bit";
}

// Both byte orders at every alignment.
inline std::vector<StreamFormat> BinaryStreamFormats()
{
    std::vector<StreamFormat> ak;
    for (FileEndianess_t eEndianess : {FILE_ENDIANESS_BIG, FILE_ENDIANESS_LITTLE})
        for (FileAlignment_t eAlignment :
             {FILE_ALIGNMENT_8BIT, FILE_ALIGNMENT_16BIT, FILE_ALIGNMENT_32BIT, FILE_ALIGNMENT_64BIT})
            ak.push_back({FILE_TYPE_BINARY, eEndianess, eAlignment});
    return ak;
}

// XML first, then every binary layout.
inline std::vector<StreamFormat> AllStreamFormats()
{
    std::vector<StreamFormat> ak = {{FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID}};
    const std::vector<StreamFormat> akBinary = BinaryStreamFormats();
    ak.insert(ak.end(), akBinary.begin(), akBinary.end());
    return ak;
}

// A writer of the format, active until it is destroyed.
inline std::unique_ptr<CGUIStreamWriter> MakeStreamWriter(const StreamFormat& kFormat)
{
    if (kFormat.eType == FILE_TYPE_XML)
        return std::unique_ptr<CGUIStreamWriter>(new CGUIStreamWriterXML());
    std::unique_ptr<CGUIStreamWriter> pkWriter(new CHarrowvane());
    EXPECT_TRUE(pkWriter->SetFileEndianess(kFormat.eEndianess));
    EXPECT_TRUE(pkWriter->SetFileAlignment(kFormat.eAlignment));
    return pkWriter;
}

// The reader that reads what MakeStreamWriter's writer writes, active until it is destroyed.
inline std::unique_ptr<CGUIStreamReader> MakeStreamReader(const StreamFormat& kFormat)
{
    if (kFormat.eType == FILE_TYPE_XML)
        return std::unique_ptr<CGUIStreamReader>(new CGUIStreamReaderXML());
    return std::unique_ptr<CGUIStreamReader>(new CGUIStreamReaderBinary());
}

// What a writer of the format writes into a memory file: the file header (version 1), then kWrite.
inline std::string StreamOut(const StreamFormat& kFormat, const std::function<void(CGUIStreamWriter&)>& kWrite)
{
    CMemorySink kSink;
    std::unique_ptr<CGUIStreamWriter> pkWriter = MakeStreamWriter(kFormat);
    pkWriter->SetStreamingFile(kSink.File());
    pkWriter->WriteStreamingFileHeader(1);
    kWrite(*pkWriter);
    pkWriter->SetStreamingFile(nullptr);
    return kSink.Bytes();
}

// Reads StreamOut's bytes with the matching reader: the header (which must say version 1 and,
// for binary files, give the writer's byte order and alignment), then kRead. Whatever kRead
// leaves unread must be nothing (binary) or line ends (XML): each field the writer wrote has
// been read, no more and no less.
inline void StreamIn(const StreamFormat& kFormat, const std::string& kBytes,
                     const std::function<void(CGUIStreamReader&)>& kRead)
{
    CMemorySource kSource(kBytes);
    std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(kFormat);
    pkReader->SetStreamingFile(kSource.File());
    ASSERT_EQ(pkReader->ReadStreamingFileHeader(), 1);
    if (kFormat.eType == FILE_TYPE_BINARY)
    {
        EXPECT_EQ(pkReader->GetFileEndianess(), kFormat.eEndianess);
        EXPECT_EQ(pkReader->GetFileAlignment(), kFormat.eAlignment);
    }
    try
    {
        kRead(*pkReader);
    }
    catch (...)
    {
        pkReader->ResetStreamingFile();
        throw;
    }
    pkReader->ResetStreamingFile();
    const std::string kLeft = kBytes.substr(kSource.Position());
    if (kFormat.eType == FILE_TYPE_BINARY)
        EXPECT_EQ(kSource.Position(), kBytes.size()) << "bytes left unread";
    else
        EXPECT_EQ(kLeft.find_first_not_of("\r\n"), std::string::npos) << "left unread: " << kLeft;
}

namespace StreamRoundTripDetail
{
// Value types write with or without a class-ID flag; without it, an object writes only its
// fields, which is what ReadFromStream reads.
template <class T>
auto WriteFields(T& rkObject, int) -> decltype(rkObject.WriteToStream(false), void())
{
    rkObject.WriteToStream(false);
}
template <class T>
auto WriteFields(T& rkObject, long) -> decltype(rkObject.WriteToStream(), void())
{
    rkObject.WriteToStream();
}
}  // namespace StreamRoundTripDetail

// Writes the source's fields in the format and reads them into the target.
template <class T>
void RoundTrip(const StreamFormat& kFormat, T& rkSource, T& rkTarget)
{
    const std::string kBytes =
        StreamOut(kFormat, [&](CGUIStreamWriter&) { StreamRoundTripDetail::WriteFields(rkSource, 0); });
    StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { rkTarget.ReadFromStream(); });
}

// A control as a dialog holds it: written with its class ID and read back through the factory
// manager, which creates the object of that class through the factories the test has added (the
// standard factory for the built-in classes). The caller owns the result; a streaming error
// reaches the caller as the factory manager throws it.
inline std::unique_ptr<CGUIObject> RoundTripControl(const StreamFormat& kFormat, CGUIObject& rkObject)
{
    const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter&) { rkObject.WriteToStream(true); });
    std::unique_ptr<CGUIObject> pkRead;
    StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
        pkRead.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream());
    });
    return pkRead;
}

#endif
