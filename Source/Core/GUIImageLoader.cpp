// CGUIImageLoader: the decoder list, its order by success, and loading a file through it.
#include "GUIImageLoader.h"

#include "GUIComponentManager.h"
#include "GUIImageDecoder.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"

// Creates the loader only once; the component manager holds it.
void CGUIImageLoader::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasImageLoader())
        rkManager.SetImageLoader(new CGUIImageLoader());
}

void CGUIImageLoader::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteImageLoader();
}

CGUIImageLoader::CGUIImageLoader() {}

// The loader owns its decoders, so destroying it deletes them all.
CGUIImageLoader::~CGUIImageLoader()
{
    DeInit();
}

void CGUIImageLoader::AddDecoder(CGUIImageDecoder* pImageDecoder)
{
    // Each entry starts with a success count of 0; a null decoder is kept in the list but skipped
    // when loading.
    m_kDecoderList.Add(ImageDecoderEntry_t{pImageDecoder, 0});
    CGUIComponentManager::GetInstance().GetTrace().Log(
        uB_String("DEBUG: "), uB_String("CGUIImageLoader::AddDecoder: Decoder added.\n"), uB_String(), uB_String());
}

// Opens the file once and offers it to each decoder in turn, from the last entry backwards; the
// first decoder that loads it has its count raised, and the file is closed on every path after it
// was opened.
uB_Bool CGUIImageLoader::LoadImg(CGUIImageData& pImageData, const uB_String& kFilePath)
{
    CGUIResourceFileHandler& rkHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkHandler.Open(kFilePath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIImageLoader::LoadImg: Could not open image file!\n"));
        return false;
    }
    if (m_kDecoderList.IsEmpty())
    {
        rkHandler.Close(pkFile);
        return false;
    }

    uB_Bool bLoaded = false;
    for (uB_TIterator<ImageDecoderEntry_t> kIter = m_kDecoderList.GetEnd(); kIter.IsValid(); --kIter)
    {
        ImageDecoderEntry_t& rkEntry = *kIter;
        if (rkEntry.m_pkImageDecoder == nullptr || !rkEntry.m_pkImageDecoder->LoadImg(pImageData, pkFile))
            continue;
        ++rkEntry.m_uiNumCalls;
        bLoaded = true;
        break;
    }
    if (bLoaded)
        m_kDecoderList.Sort(true);
    else
        GUI_LOG_ERROR(
            uB_String("CGUIImageLoader::LoadImg: Image could not be loaded with any of the decoders in list!\n"));
    rkHandler.Close(pkFile);
    return bLoaded;
}

// Appends to kSupportedExtensions without clearing it; an extension shared by several decoders is
// added once per decoder.
void CGUIImageLoader::AddSupportedFileExtensions(uB_TListDoubleLinked<uB_String>& kSupportedExtensions) const
{
    for (uB_TIterator<ImageDecoderEntry_t> kIter = m_kDecoderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUIImageDecoder* pkDecoder = (*kIter).m_pkImageDecoder;
        if (pkDecoder == nullptr)
            continue;
        const uB_TListDoubleLinked<uB_String>& rkPatterns = pkDecoder->GetSupportedFileExtensions();
        for (uB_TIterator<uB_String> kPattern = rkPatterns.GetBegin(); kPattern.IsValid(); ++kPattern)
            kSupportedExtensions.Add(*kPattern);
    }
}

// Removing entries from the front until the list is empty leaves nothing behind, so a second call
// finds nothing to delete.
void CGUIImageLoader::DeInit()
{
    ImageDecoderEntry_t kEntry;
    while (m_kDecoderList.RemoveFront(kEntry))
        delete kEntry.m_pkImageDecoder;
}
