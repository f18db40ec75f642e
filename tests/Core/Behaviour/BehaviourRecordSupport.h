// Test helpers for behaviour stream records: XML field texts and reading a record into a behaviour from XML text.
#ifndef BEHAVIOURRECORDSUPPORT_H
#define BEHAVIOURRECORDSUPPORT_H

#include "GUIStreamReaderXML.h"
#include "Streaming/StreamTestSupport.h"

#include <string>

inline std::string XmlTag(const std::string& kTag) { return "<" + kTag + ">\n"; }
inline std::string XmlField(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}
inline std::string XmlField(const std::string& kTag, long long ll) { return XmlField(kTag, std::to_string(ll)); }

// Reads the record (fields without the class-ID frame) into the behaviour through an XML reader;
// a streaming error reaches the caller after the reader has let go of the text.
template <class T>
void ReadXmlRecord(T& rkBehaviour, const std::string& kXml)
{
    CMemorySource kSource(kXml);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    try
    {
        rkBehaviour.ReadFromStream();
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        throw;
    }
    kReader.ResetStreamingFile();
}

#endif
