// Test helpers for behaviour records: XML fields as the writer writes them, and a behaviour streamed out and back in through the factory manager.
#ifndef BEHAVIOURSTREAMSUPPORT_H
#define BEHAVIOURSTREAMSUPPORT_H

#include "BehaviourRecordSupport.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReaderXML.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Runs kRead with an XML reader over kBody (fields without a file header) as the active reader.
inline void ReadXmlBody(const std::string& kBody, const std::function<void()>& kRead)
{
    CMemorySource kSource(kBody);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    try
    {
        kRead();
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        throw;
    }
    kReader.ResetStreamingFile();
}

// The behaviour as an object holds it: written with its class ID, loaded through the factory
// manager and written again, which must give the same bytes. The caller owns the result; null
// (and a failure) when the factory made no T.
template <class T>
T* RoundTripBehaviour(const StreamFormat& kFormat, CGUIBehaviourDecorator& rkBehaviour)
{
    const std::string kBytes =
        StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(&rkBehaviour); });
    std::unique_ptr<CGUIBehaviourDecorator> pkRead;
    StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
        pkRead.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadBehaviourFromStream());
    });
    T* pk = dynamic_cast<T*>(pkRead.get());
    EXPECT_NE(pk, nullptr) << "the factory made no object of the class";
    if (pk == nullptr)
        return nullptr;
    EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(pk); }), kBytes);
    pkRead.release();
    return pk;
}

#endif
