// CGUIAnimationHandler: IDs, registry, lookup, deletion policy and the animations file.
#include "GUIAnimationHandler.h"

#include "GUIAnimation.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationObserver.h"
#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_TSafeIterator.h"

namespace
{
// Version written into the header of the animations file by WriteToStream.
const uB_Int ciAnimationsFileVersion = 1;

// Animations and chains share the ID rules over their own lists.
template <class T>
T* FindByID(const uB_TListDoubleLinked<T*>& rkList, uB_UInt uiID)
{
    // Linear search from the front. The first entry with a matching ID wins, and null comes back
    // when none matches, an empty list included.
    for (uB_TIterator<T*> kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->GetID() == uiID)
            return *kIter;
    }
    return nullptr;
}

// One past the last registered ID, past every ID in use; 0 is skipped when the count wraps.
template <class T>
uB_UInt GenerateID(const uB_TListDoubleLinked<T*>& rkList)
{
    // GetEnd yields the last entry here, not a past-the-end position, since it is checked for
    // validity and dereferenced below.
    uB_TIterator<T*> kLast = rkList.GetEnd();
    if (!kLast.IsValid())
        return 1;
    uB_UInt uiID = (*kLast)->GetID();
    do
    {
        // Example: the last entry has ID 5 and 6 is in use, so 6 is skipped and 7 returned. At the
        // largest value the increment wraps to 0, which is skipped as well.
        ++uiID;
    } while (uiID == 0 || FindByID(rkList, uiID) != nullptr);
    return uiID;
}

// Its own ID changes nothing; an ID held by another is logged and refused.
template <class T>
void SetCheckedID(const uB_TListDoubleLinked<T*>& rkList, T* pk, uB_UInt uiID, const uB_Char* pcWhat)
{
    // A null object or an unchanged ID needs no work and logs nothing.
    if (pk == nullptr || pk->GetID() == uiID)
        return;
    if (FindByID(rkList, uiID) != nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::SetID: Can't change ID of ") + pcWhat + ": collision!\n");
        return;
    }
    pk->SetID(uiID);
}

// Calls rkAction on every entry that passes the filter; entries may vanish during the walk.
template <class T, class Filter, class Action>
void ForEachSafe(uB_TListDoubleLinked<T*>& rkList, Filter kFilter, Action kAction)
{
    // uB_TSafeIterator lets kAction remove the current entry. When that entry has gone, IsValid
    // fails but IsNextValid keeps the walk going to the following entry.
    uB_TSafeIterator<T*> kIter = rkList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
        {
            T* pk = *kIter;
            if (kFilter(pk))
                kAction(pk);
        }
        ++kIter;
    }
}

// A count read from a file: negative is bad data.
uB_UInt ReadCount(const uB_Char* pcTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_Int iCount = rkReader.ReadInt(pcTag);
    // The count is read as a signed int, so a negative value is caught here before the cast below
    // could turn it into a huge loop bound.
    if (iCount < 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::ReadFromStream: Invalid ") + pcTag + " " + uB_String(iCount) +
                      ".\n");
        // A streaming exception lets ReadAnimationsFromFile attach the file path and report it.
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    return static_cast<uB_UInt>(iCount);
}
}  // namespace

// By default DP_REMOVE is the deletion policy, so an object's animations are deleted when the
// object is destroyed; 20 is the default step time.
CGUIAnimationHandler::CGUIAnimationHandler() : m_eDeletionPolicy(DP_REMOVE), m_uiDefaultStepTime(20) {}

CGUIAnimationHandler::~CGUIAnimationHandler() { DeInit(); }

void CGUIAnimationHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The component manager keeps one handler; a second call leaves the existing one in place.
    if (!rkManager.HasAnimationHandler())
        rkManager.SetAnimationHandler(new CGUIAnimationHandler());
}

void CGUIAnimationHandler::DeleteInstance() { CGUIComponentManager::GetInstance().DeleteAnimationHandler(); }

// Everything registered is deleted, animations before chains; the destructor calls this too.
void CGUIAnimationHandler::DeInit()
{
    RemoveAllAnimations();
    RemoveAllAnimationChains();
}

uB_UInt CGUIAnimationHandler::AddAnimation(CGUIAnimation* pkNewAnimation)
{
    // A null animation gets no ID and returns 0, which GenerateID never hands out.
    if (pkNewAnimation == nullptr)
        return 0;
    // A fresh ID replaces whatever ID the animation had, so it cannot collide with an ID already
    // registered.
    AssignNewId(pkNewAnimation);
    AddAnimationInternal(pkNewAnimation);
    return pkNewAnimation->GetID();
}

void CGUIAnimationHandler::AddAnimationInternal(CGUIAnimation* pkAnimation)
{
    // Adding an animation already registered under its ID does nothing. Another animation holding
    // that ID is logged, and the new one is not taken into the list.
    CGUIAnimation* pkFound = GetAnimation(pkAnimation->GetID());
    if (pkFound == pkAnimation)
        return;
    if (pkFound != nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::AddAnimationInternal: The animation id ") +
                      uB_String(pkAnimation->GetID()) + " already exists. The animation will not be added.\n");
        return;
    }
    m_kAnimations.AddAtEnd(pkAnimation);
}

uB_UInt CGUIAnimationHandler::AddAnimationChain(CGUIAnimationChain* pkAnimationChain)
{
    // As with AddAnimation, a new ID is assigned before the chain is added.
    AssignNewId(pkAnimationChain);
    AddAnimationChainInternal(pkAnimationChain);
    return pkAnimationChain->GetID();
}

void CGUIAnimationHandler::AddAnimationChainInternal(CGUIAnimationChain* pkAnimationChain)
{
    if (GetAnimationChain(pkAnimationChain->GetID()) != nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::AddAnimationChainInternal: The animation chain id ") +
                      uB_String(pkAnimationChain->GetID()) +
                      " already exists. The animation chain will not be added.\n");
        return;
    }
    m_kAnimationChains.AddAtEnd(pkAnimationChain);
}

uB_UInt CGUIAnimationHandler::GenerateAnimationId() const { return GenerateID(m_kAnimations); }

uB_UInt CGUIAnimationHandler::GenerateAnimationChainId() const { return GenerateID(m_kAnimationChains); }

// Overwrites the existing ID without any check.
void CGUIAnimationHandler::AssignNewId(CGUIAnimation* pkAnimation) const { pkAnimation->SetID(GenerateAnimationId()); }

void CGUIAnimationHandler::AssignNewId(CGUIAnimationChain* pkAnimationChain) const
{
    pkAnimationChain->SetID(GenerateAnimationChainId());
}

// A hand-set ID goes through the collision check; on a collision the old ID stays.
void CGUIAnimationHandler::SetID(CGUIAnimation* pkAnimation, const uB_UInt& uiID)
{
    SetCheckedID(m_kAnimations, pkAnimation, uiID, "Animation");
}

void CGUIAnimationHandler::SetID(CGUIAnimationChain* pkAnimationChain, const uB_UInt& uiID)
{
    SetCheckedID(m_kAnimationChains, pkAnimationChain, uiID, "AnimationChain");
}

CGUIAnimation* CGUIAnimationHandler::GetAnimation(uB_UInt uiID) const { return FindByID(m_kAnimations, uiID); }

CGUIAnimationChain* CGUIAnimationHandler::GetAnimationChain(uB_UInt uiID) const
{
    return FindByID(m_kAnimationChains, uiID);
}

// Collects, in list order, every animation whose animated object is the given pointer; a null
// pointer matches animations that have no object.
CGUIAnimationHandler::AnimationPtrList CGUIAnimationHandler::GetAnimations(const CGUIObject* pkObjToCheck) const
{
    AnimationPtrList kList;
    for (uB_TIterator<CGUIAnimation*> kIter = m_kAnimations.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->GetAnimatedObject() == pkObjToCheck)
            kList.AddAtEnd(*kIter);
    }
    return kList;
}

// Unlike GetAnimations, a null object gives an empty list, and matches are put in with Add rather
// than AddAtEnd.
CGUIAnimationHandler::AnimationPtrList CGUIAnimationHandler::GetAnimationsOfObject(const CGUIObject* pkObject) const
{
    AnimationPtrList kList;
    if (pkObject == nullptr)
        return kList;
    for (uB_TIterator<CGUIAnimation*> kIter = m_kAnimations.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->GetAnimatedObject() == pkObject)
            kList.Add(*kIter);
    }
    return kList;
}

// Stops at the first match; null matches an animation without an object.
uB_Bool CGUIAnimationHandler::ObjHasAnimations(const CGUIObject* pkObjToCheck) const
{
    for (uB_TIterator<CGUIAnimation*> kIter = m_kAnimations.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->GetAnimatedObject() == pkObjToCheck)
            return true;
    }
    return false;
}

// An unknown ID is ignored.
void CGUIAnimationHandler::StartAnimationChain(const uB_UInt& uiID)
{
    CGUIAnimationChain* pkChain = GetAnimationChain(uiID);
    if (pkChain != nullptr)
        pkChain->StartAnimation();
}

void CGUIAnimationHandler::StopAnimationChain(const uB_UInt& uiID)
{
    CGUIAnimationChain* pkChain = GetAnimationChain(uiID);
    if (pkChain != nullptr)
        pkChain->StopAnimation();
}

void CGUIAnimationHandler::StartAllAnimationChains()
{
    // The walk uses uB_TSafeIterator, so a chain that leaves the list during its start call does
    // not break the loop.
    ForEachSafe(m_kAnimationChains, [](CGUIAnimationChain*) { return true; },
                [](CGUIAnimationChain* pk) { pk->StartAnimation(); });
}

void CGUIAnimationHandler::StopAllAnimationChains()
{
    ForEachSafe(m_kAnimationChains, [](CGUIAnimationChain*) { return true; },
                [](CGUIAnimationChain* pk) { pk->StopAnimation(); });
}

void CGUIAnimationHandler::StopAllAnimations()
{
    ForEachSafe(m_kAnimations, [](CGUIAnimation*) { return true; }, [](CGUIAnimation* pk) { pk->StopAnimation(); });
}

void CGUIAnimationHandler::StopAllAnimations(CGUIObject* pkObject)
{
    // Each matching animation is stopped and also detached from the object, so it no longer
    // matches and later passes skip it.
    ForEachSafe(m_kAnimations, [pkObject](CGUIAnimation* pk) { return pk->GetAnimatedObject() == pkObject; },
                [](CGUIAnimation* pk) {
                    pk->StopAnimation();
                    pk->SetAnimatedObject(nullptr);
                });
}

uB_Bool CGUIAnimationHandler::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    // Remove fails for an animation not in the list. That animation is then left alone, so the
    // handler deletes only what it holds.
    if (pkAnimation == nullptr || !m_kAnimations.Remove(pkAnimation))
        return false;
    delete pkAnimation;
    return true;
}

uB_Bool CGUIAnimationHandler::RemoveAnimation(const AnimationHandle_t& eAnimationID)
{
    // The handle is taken as an ID; an unknown ID gives null and therefore false.
    return RemoveAnimation(GetAnimation(static_cast<uB_UInt>(eAnimationID)));
}

uB_Bool CGUIAnimationHandler::RemoveAnimationChain(CGUIAnimationChain* pkAnimationChainToRemove)
{
    if (pkAnimationChainToRemove == nullptr || !m_kAnimationChains.Remove(pkAnimationChainToRemove))
        return false;
    delete pkAnimationChainToRemove;
    return true;
}

void CGUIAnimationHandler::RemoveAllAnimations()
{
    ForEachSafe(m_kAnimations, [](CGUIAnimation*) { return true; },
                [this](CGUIAnimation* pk) { RemoveAnimation(pk); });
}

void CGUIAnimationHandler::RemoveAllAnimations(CGUIObject* pkObject)
{
    ForEachSafe(m_kAnimations, [pkObject](CGUIAnimation* pk) { return pk->GetAnimatedObject() == pkObject; },
                [this](CGUIAnimation* pk) { RemoveAnimation(pk); });
}

void CGUIAnimationHandler::RemoveAllAnimationChains()
{
    ForEachSafe(m_kAnimationChains, [](CGUIAnimationChain*) { return true; },
                [this](CGUIAnimationChain* pk) { RemoveAnimationChain(pk); });
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject* pkDeletedObject)
{
    // Any other policy leaves the object's animations as they are.
    if (m_eDeletionPolicy != DP_STOP && m_eDeletionPolicy != DP_REMOVE)
        return;
    // Stopping or deleting one animation may start another of the same object (the next one of a
    // chain), which a single pass can have walked by already: passes go on until none refers to
    // the object. Every pass moves some chain on by one entry, so the number of passes is bounded.
    const uB_UInt uiMaxPasses = m_kAnimations.GetQuantity() + 1;
    // Example: the object has two animations, and stopping the first starts the second, which the
    // walk has already passed. The second pass handles it, and then ObjHasAnimations ends the
    // loop.
    for (uB_UInt uiPass = 0; uiPass < uiMaxPasses && ObjHasAnimations(pkDeletedObject); ++uiPass)
    {
        if (m_eDeletionPolicy == DP_STOP)
            StopAllAnimations(pkDeletedObject);
        else
            RemoveAllAnimations(pkDeletedObject);
    }
}

// Only takes the animation out of the list, without deleting it.
void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimation* pkAnimation) { m_kAnimations.Remove(pkAnimation); }

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationChain* pkAnimationChain)
{
    m_kAnimationChains.Remove(pkAnimationChain);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationObserver* pkObserver)
{
    // Every registered animation is asked to drop the observer.
    for (uB_TIterator<CGUIAnimation*> kIter = m_kAnimations.GetBegin(); kIter.IsValid(); ++kIter)
        (*kIter)->RemoveAnimationObserver(pkObserver);
}

uB_Bool CGUIAnimationHandler::ReadAnimationsFromFile(const uB_String& rkPath)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The name is built from the path. The reader's file suffix is appended, then "animations_" is
    // put in front, each only when the resource manager asks for it; "menu" can become
    // "animations_menu" plus the suffix.
    uB_String kName(rkPath);
    CGUIStreamReader* pkReader = nullptr;
    // Getting the reader or the resource settings may throw; that is reported as failure before
    // any file is opened.
    try
    {
        pkReader = &CGUIStreamReader::GetInstance();
        CGUIResourceManager& rkResources = rkManager.GetResourceManager();
        if (rkResources.GetPredictResourceFileExtension())
            kName += pkReader->GetFileSuffix();
        if (rkResources.GetAddResourceFilePrefix())
            kName = uB_String("animations_") + kName;
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation "
                                "file.\n"));
        return false;
    }
    GUI_LOG_DEBUG(uB_String("CGUIAnimationHandler::ReadAnimationsFromFile: Opening file '") + kName + "'.\n");

    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file '") + kName +
                      "'.\n");
        return false;
    }
    uB_Bool bResult = false;
    try
    {
        // Any exception while reading leaves bResult false. Either way the reader is reset and the
        // file closed below.
        pkReader->SetStreamingFile(pkFile);
        ReadFromStream();
        bResult = true;
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetStreamingFilePath(kName);
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception.") +
                      rkException.Report());
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation "
                                "file.\n"));
    }
    // The reader lets go of the file before it is closed, so it never holds a closed file.
    pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
    return bResult;
}

void CGUIAnimationHandler::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The opening tag is removed and the header read, but the version in that header is discarded.
    rkReader.DeleteCommentTag("Animations");
    (void)rkReader.ReadStreamingFileHeader();

    // Each entry is read before the next is counted: a count drives only entries really there.
    const uB_UInt uiAnimationCount = ReadCount("AnimationCount");
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // A null factory result is skipped, so fewer animations than counted can end up registered.
    // Loaded animations keep the IDs from the file, and AddAnimationInternal refuses duplicates.
    for (uB_UInt i = 0; i < uiAnimationCount; ++i)
    {
        CGUIAnimation* pkAnimation = rkFactories.LoadAnimationFromStream();
        if (pkAnimation != nullptr)
            AddAnimationInternal(pkAnimation);
    }

    const uB_UInt uiChainCount = ReadCount("AnimationChainCount");
    for (uB_UInt i = 0; i < uiChainCount; ++i)
    {
        CGUIAnimationChain* pkChain = new CGUIAnimationChain();
        try
        {
            pkChain->ReadFromStream();
        }
        catch (...)
        {
            // A chain read in part goes; its animations were read as animations and stay.
            pkChain->RemoveAllAnimations();
            delete pkChain;
            // Rethrown so ReadAnimationsFromFile sees the failure; animations registered before it
            // stay in the handler.
            throw;
        }
    }
    rkReader.DeleteCommentTag("/Animations");
}

uB_Bool CGUIAnimationHandler::WriteAnimationsToFile(const uB_String& kPath)
{
    // With nothing to write, no file is created and false is returned.
    if (m_kAnimations.IsEmpty() && m_kAnimationChains.IsEmpty())
        return false;
    CGUIAutoPtr<uB_File> kFile;
    try
    {
        // The auto pointer holds the file, so each exit path releases it through reset.
        kFile.reset(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath, uB_File::FS_WRITEACCESS));
        if (kFile.get() == nullptr || !kFile->IsOpen())
        {
            GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::WriteAnimationsToFile: Could not open file '") + kPath +
                          "'.\n");
            // Failure to open is thrown into the outer handler, which logs it and throws a plain
            // CGUIException.
            throw CGUIException();
        }
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.SetStreamingFile(kFile.get());
        try
        {
            WriteToStream();
        }
        catch (...)
        {
            // The writer is detached before the exception leaves, so it never keeps a file that is
            // about to be released.
            rkWriter.SetStreamingFile(nullptr);
            throw;
        }
        kFile->Reset();
        rkWriter.SetStreamingFile(nullptr);
        kFile.reset();
        return true;
    }
    catch (...)
    {
        kFile.reset();
        GUI_LOG_ERROR(uB_String("CGUIAnimationHandler::WriteAnimationsToFile: Could not write animations file '") +
                      kPath + "'.\n");
        // Write errors are thrown, not returned; false means only that nothing was registered.
        throw CGUIException();
    }
}

void CGUIAnimationHandler::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("Animations");
    // Layout read back by ReadFromStream: tag, header, animation count and entries, chain count
    // and chains, closing tag.
    rkWriter.WriteStreamingFileHeader(ciAnimationsFileVersion);
    rkWriter.WriteInt(static_cast<uB_Int>(m_kAnimations.GetQuantity()), "AnimationCount");
    for (uB_TIterator<CGUIAnimation*> kIter = m_kAnimations.GetBegin(); kIter.IsValid(); ++kIter)
        rkWriter.WriteAnimationToFile(*kIter);
    rkWriter.WriteInt(static_cast<uB_Int>(m_kAnimationChains.GetQuantity()), "AnimationChainCount");
    for (uB_TIterator<CGUIAnimationChain*> kIter = m_kAnimationChains.GetBegin(); kIter.IsValid(); ++kIter)
        (*kIter)->WriteToStream(true);
    rkWriter.WriteCommentTag("/Animations");
}
