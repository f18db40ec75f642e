// Test helpers for streaming: memory files to write into and read from, and text conversion.
#ifndef STREAMTESTSUPPORT_H
#define STREAMTESTSUPPORT_H

#include "../TraceCapture.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "uB_MemoryFile.h"
#include "uB_String.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline uB_String U(const std::string& k) { return uB_String(k.c_str(), 0, eUTF8); }

// A memory file of fixed capacity to write into; Bytes() is what was written so far.
class CMemorySink
{
public:
    explicit CMemorySink(size_t tCapacity = 1 << 16)
        : m_acData(tCapacity, 0),
          m_kFile(m_acData.data(), static_cast<uB_UInt>(tCapacity), uB_File::FS_READACCESS | uB_File::FS_WRITEACCESS)
    {
    }
    uB_File* File() { return &m_kFile; }
    std::string Bytes() { return std::string(m_acData.data(), m_kFile.GetPosition()); }

private:
    std::vector<char> m_acData;
    uB_MemoryFile m_kFile;
};

// A read-only memory file over a copy of the given bytes.
class CMemorySource
{
public:
    explicit CMemorySource(const std::string& kBytes)
        : m_acData(kBytes.begin(), kBytes.end()),
          m_kFile(m_acData.empty() ? nullptr : m_acData.data(), static_cast<uB_UInt>(m_acData.size()),
                  uB_File::FS_READACCESS)
    {
    }
    uB_File* File() { return &m_kFile; }
    uB_UInt Position() { return m_kFile.GetPosition(); }

private:
    std::vector<char> m_acData;
    uB_MemoryFile m_kFile;
};

inline std::string Bytes(std::initializer_list<int> kList)
{
    std::string k;
    for (int i : kList)
        k.push_back(static_cast<char>(i));
    return k;
}

// What the object writes with its class ID through an XML writer, without a file header.
template <class T>
std::string WriteXmlWithClassID(T& rkObject)
{
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    rkObject.WriteToStream(true);
    kWriter.SetStreamingFile(nullptr);
    return kSink.Bytes();
}

// True when a logged line ends with the prefix and message exactly.
inline bool Logged(const CTraceCapture& rkTrace, const std::string& kPrefixAndMessage)
{
    for (const std::string& kLine : rkTrace.Lines())
        if (kLine.size() >= kPrefixAndMessage.size() &&
            kLine.compare(kLine.size() - kPrefixAndMessage.size(), std::string::npos, kPrefixAndMessage) == 0)
            return true;
    return false;
}

// A fixture with an XML writer and reader, active while the test runs, and memory to stream through.
template <class Base>
class TWithXMLStreams : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        m_pkWriter.reset(new CGUIStreamWriterXML());
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    void TearDown() override
    {
        m_pkReader.reset();
        m_pkWriter.reset();
        Base::TearDown();
    }
    // The text that the body writes.
    std::string WriteToMemory(const std::function<void(CGUIStreamWriter&)>& kBody)
    {
        CMemorySink kSink;
        m_pkWriter->SetStreamingFile(kSink.File());
        kBody(*m_pkWriter);
        m_pkWriter->SetStreamingFile(nullptr);
        return kSink.Bytes();
    }
    // Runs the body on the text; the reader gives the text back also when the body throws.
    void ReadFromMemory(const std::string& kBytes, const std::function<void(CGUIStreamReader&)>& kBody)
    {
        CMemorySource kSource(kBytes);
        m_pkReader->SetStreamingFile(kSource.File());
        try
        {
            kBody(*m_pkReader);
        }
        catch (...)
        {
            m_pkReader->ResetStreamingFile();
            throw;
        }
        m_pkReader->ResetStreamingFile();
    }

    std::unique_ptr<CGUIStreamWriterXML> m_pkWriter;
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader;
};

#endif
