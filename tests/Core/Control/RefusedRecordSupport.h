// Test helper: an XML control record with one field changed, which the factory manager must refuse.
#ifndef REFUSEDRECORDSUPPORT_H
#define REFUSEDRECORDSUPPORT_H

#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// kGood (an XML record with class ID) with the first pcFrom replaced by pcTo is read through the
// factory manager and refused with a streaming exception.
inline void ExpectRefusedXml(const std::string& kGood, const char* pcFrom, const char* pcTo)
{
    SCOPED_TRACE(pcTo);
    const StreamFormat kXML = {FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID};
    std::string kBad = kGood;
    const size_t at = kBad.find(pcFrom);
    ASSERT_NE(at, std::string::npos) << pcFrom;
    kBad.replace(at, std::strlen(pcFrom), pcTo);
    EXPECT_THROW(StreamIn(kXML, kBad,
                          [&](CGUIStreamReader&) {
                              delete CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
                          }),
                 CGUIStreamingException);
}

#endif
