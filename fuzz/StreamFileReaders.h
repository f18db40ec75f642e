// The resource files that are stream files (properties, resource lists, the data pool) come in the
// format of whichever stream reader the application made active: each input is read by both.
#ifndef STREAMFILEREADERS_H
#define STREAMFILEREADERS_H

#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"

#include <memory>

// Runs kRead once with the XML reader active and once with the binary reader active; a reader is
// active while it exists, so each lives only for its own pass.
template <class F>
void WithEachStreamReader(F kRead)
{
    {
        std::unique_ptr<CGUIStreamReader> pkReader(new CGUIStreamReaderXML());
        kRead();
    }
    {
        std::unique_ptr<CGUIStreamReader> pkReader(new CGUIStreamReaderBinary());
        kRead();
    }
}

#endif
