// CGUIFactoryManager: creates streamed objects by class ID through its chain of factories; loads dialog files.
#ifndef GUIFACTORYMANAGER_H
#define GUIFACTORYMANAGER_H

#include "Command/GUICommand.h"
#include "GUIStreamTypes.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUIFactory;
class CGUILayouter;
class CGUIObject;
class CGUIText;
class uB_File;

// The factories are asked in the order they were added; the first non-null result wins, and the
// new object reads itself from the active stream reader. Objects created belong to the caller.
// An element that cannot be loaded fails the load, or, in XML with SetSkipCorruptedData(true),
// is skipped up to its closing group tag. Main thread only.
class CGUIFactoryManager
{
public:
    struct FactoryEntry
    {
        uB_Bool DeleteAtRemove;  // the manager deletes the factory when it is destroyed
        CGUIFactory* Factory;
    };

    // Elements nested deeper than this (controls in controls, or elements of the other kinds in
    // each other) are refused as bad data: a file cannot make the loads overflow the stack.
    static constexpr uB_UInt cuiMaxElementNesting = 1000;

    static void CreateInstance();
    static void DeleteInstance();

    // Deletes the factories it was told to own.
    virtual ~CGUIFactoryManager();

    // Appends the factory to the chain; with bDelete the manager deletes it. Null is refused.
    void AddUserFactory(CGUIFactory* pkFactory, const uB_Bool& bDelete);

    // Opens the name with the active reader's suffix, else the name itself, through the resource
    // file handler. Null when the file could not be read; a file found under neither name throws
    // CGUIException. A failing load gives the part of the tree that was read, if any.
    CGUIObject* LoadDialogFromFile(const uB_String& rkPath);
    // Reads the "Dialog" group, file version 1 and the root control element from the open file.
    CGUIObject* LoadDialogFromFile(uB_File* pkFile);
    // One control element with its children. A failure throws CGUIStreamingControlException
    // (carrying what was read, if anything) or passes on other exceptions.
    CGUIObject* LoadDialogFromStream();
    // One element of that kind; class ID 0 gives null (an empty pointer for commands). An ID
    // that no factory creates throws CGUIStreamingException.
    CGUILayouter* LoadLayouterFromStream();
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    CGUIAnimation* LoadAnimationFromStream();
    CGUIText* LoadTextFromStream();
    CGUICommandPtr LoadCommandFromStream();

    // The control that is reading itself from the stream at the moment; null when none.
    const CGUIObject* GetCurrentlyStreamingObject() const { return m_pkCurrentlyStreamingObject; }
    uB_Bool CurrentlyStreamingObjectExists() const { return m_bCurrentlyStreamingObjectExists; }
    void SetCurrentFileName(const uB_String& kFileName) { m_kCurrentFileName = kFileName; }
    const uB_String& GetCurrentFileName() const { return m_kCurrentFileName; }
    uB_Bool DialogLoadingError() const { return m_bDialogLoadingError; }
    void SetSkipCorruptedData(const uB_Bool& bSkip) { m_bSkipCorruptedData = bSkip; }
    uB_Bool GetSkipCorruptedData() const { return m_bSkipCorruptedData; }
    uB_Bool DialogHasSkippedElements() const { return m_bDialogHasSkippedElement; }
    // Which reader the root object builds for a dialog; the manager itself uses the active one.
    void SetDefaultStreamingMode(const FileType_t& eMode) { m_eDefaultStreamingMode = eMode; }
    FileType_t GetDefaultStreamingMode() const { return m_eDefaultStreamingMode; }

    // With an empty chain: logs and throws CGUIException.
    void CheckNofFactoryEntries() const;
    // Reads tags up to the closing group tag of kTagName (XML only), counting nested groups of
    // the same name. Logs the skip and marks the dialog as having skipped elements.
    uB_Bool SkipWholeObject(const uB_String& kTagName, const uB_String& kControlID);

private:
    CGUIFactoryManager();
    CGUIFactoryManager(const CGUIFactoryManager&);
    CGUIFactoryManager& operator=(const CGUIFactoryManager&);

    // The first non-null result of the chain for the ID.
    template <class T, class ID>
    T* AskFactories(T* (CGUIFactory::*pfCreate)(const ID&), uB_Int iID) const;
    // CreateControl with the standard images switched off, as a control's constructor must see.
    CGUIObject* CreateControl(uB_Int iID);
    // The load of every kind but controls; the holder owns what was created until it is returned.
    template <class Holder, class T, class ID>
    void LoadElement(uB_UInt uiKind, T* (CGUIFactory::*pfCreate)(const ID&), Holder& rkHolder);

    uB_String m_kCurrentFileName;
    uB_TListDoubleLinked<FactoryEntry> m_kFactories;
    CGUIObject* m_pkCurrentlyStreamingObject;
    uB_Bool m_bCurrentlyStreamingObjectExists;
    uB_Bool m_bDialogLoadingError;
    uB_Bool m_bSkipCorruptedData;
    uB_Bool m_bDialogHasSkippedElement;
    FileType_t m_eDefaultStreamingMode;
    uB_UInt m_uiControlNesting;  // control elements being loaded, outermost included
    uB_UInt m_uiElementNesting;  // elements of the other kinds being loaded
};

#endif
