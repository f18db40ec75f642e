// Test helpers for behaviour stream records: XML field texts and reading a record into a behaviour from XML text.
#ifndef BEHAVIOURRECORDSUPPORT_H
#define BEHAVIOURRECORDSUPPORT_H

#include "../XmlText.h"
#include "GUIStreamReaderXML.h"
#include "Streaming/StreamTestSupport.h"

#include <string>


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
