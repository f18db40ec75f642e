// Test helpers for factories: one streamable test class per kind, a test factory that creates them, and element texts.
#ifndef FACTORYTESTSUPPORT_H
#define FACTORYTESTSUPPORT_H

#include "Animation/GUIAnimation.h"
#include "Command/GUICommand.h"
#include "Control/GUIText.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "TreeDescription.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "Layouter/GUILayouter.h"

#include <memory>
#include <string>
#include <vector>

inline CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

// Live test objects of every kind: what a load deletes or leaks shows here.
inline int& LiveTestObjects()
{
    static int s_i = 0;
    return s_i;
}

// The field that every test class streams after its class version. A value of -1 makes the
// reading fail as bad data, -2 with an exception that is no streaming exception.
class CValued
{
public:
    explicit CValued(int iValue = 0) : m_iValue(iValue) { ++LiveTestObjects(); }
    virtual ~CValued() { --LiveTestObjects(); }

    void ReadValue()
    {
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        rkReader.ReadInt("ClassVersion");
        m_iValue = rkReader.ReadInt("Value");
        if (m_iValue == -1)
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String("Value"), uB_String());
        if (m_iValue == -2)
            throw 42;
    }
    // With bWriteClassID: the group tag and the class ID first, as every streamed class does.
    void WriteValue(const uB_String& kGroup, const char* pcClassIDTag, int iClassID, uB_Bool bWriteClassID) const
    {
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        if (bWriteClassID)
        {
            rkWriter.WriteCommentTag(kGroup);
            rkWriter.WriteInt(iClassID, pcClassIDTag);
        }
        rkWriter.WriteInt(1, "ClassVersion");
        rkWriter.WriteInt(m_iValue, "Value");
        if (bWriteClassID)
            rkWriter.WriteCommentTag(uB_String("/") + kGroup);
    }

    int m_iValue;
};

// A control of class ID 1 that notes which object was streaming while it read itself.
class CTestControl : public CGUIObject, public CValued
{
public:
    CTestControl() { SetXMLTag("TestControl"); }
    void ReadFromStream() override
    {
        m_pkStreamingWhileReading = Manager().GetCurrentlyStreamingObject();
        ReadValue();
    }
    void WriteToStream(uB_Bool bWriteClassID) override { WriteValue(m_kXMLTag, "ControlClassID", 1, bWriteClassID); }

    const CGUIObject* m_pkStreamingWhileReading = nullptr;
};

// A composite of class ID 2 that notes the streaming object before and after its children.
class CTestComposite : public CGUICompositeObject, public CValued
{
public:
    CTestComposite() { SetXMLTag("TestComposite"); }
    void ReadFromStream() override
    {
        m_pkStreamingBeforeChildren = Manager().GetCurrentlyStreamingObject();
        CGUICompositeObject::ReadFromStream();
        m_pkStreamingAfterChildren = Manager().GetCurrentlyStreamingObject();
    }
    // The composite's own record under this class ID.
    void WriteToStream(uB_Bool bWriteClassID) override
    {
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        if (bWriteClassID)
        {
            rkWriter.WriteCommentTag(m_kXMLTag);
            rkWriter.WriteInt(2, "ControlClassID");
        }
        CGUICompositeObject::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }

    const CGUIObject* m_pkStreamingBeforeChildren = nullptr;
    const CGUIObject* m_pkStreamingAfterChildren = nullptr;
};

class CTestLayouter : public CGUILayouter, public CValued
{
public:
    explicit CTestLayouter(int iValue = 0) : CValued(iValue) { SetXMLTag("TestLayouter"); }
    uB_Bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t) override {}
    void ReadFromStream() override { ReadValue(); }
    void WriteToStream(uB_Bool bWriteClassID) override { WriteValue(m_kXMLTag, "LayouterClassID", 1, bWriteClassID); }
};

// A layouter of class ID 2 that holds one more layouter element, as a composite behaviour or a
// command with additional commands holds its elements.
class CNestingLayouter : public CGUILayouter, public CValued
{
public:
    uB_Bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t) override {}
    void ReadFromStream() override
    {
        CGUIStreamReader::GetInstance().ReadInt("ClassVersion");
        m_pkInner.reset(Manager().LoadLayouterFromStream());
    }
    // Layouters in this chain, this one included.
    unsigned Depth() const
    {
        const CNestingLayouter* pkInner = dynamic_cast<const CNestingLayouter*>(m_pkInner.get());
        return 1 + (pkInner != nullptr ? pkInner->Depth() : (m_pkInner != nullptr ? 1 : 0));
    }

    std::unique_ptr<CGUILayouter> m_pkInner;
};

class CTestBehaviour : public CGUIBehaviourDecorator, public CValued
{
public:
    explicit CTestBehaviour(int iValue = 0) : CGUIBehaviourDecorator(nullptr), CValued(iValue)
    {
        SetXMLTag("TestBehaviour");
    }
    void ReadFromStream() override { ReadValue(); }
    void WriteToStream(uB_Bool bWriteClassID) override { WriteValue(m_kXMLTag, "BehaviourClassID", 1, bWriteClassID); }
};

class CTestCommand : public CGUICommand, public CValued
{
public:
    explicit CTestCommand(int iClassID) : m_iClassID(iClassID) { SetXMLTag("TestCommand"); }
    void ReadFromStream() override { ReadValue(); }
    // The factory tests only load commands; none is ever run.
    void Do() override {}
    int m_iClassID;
};

class CTestText : public CGUIText, public CValued
{
public:
    CTestText() : CGUIText(nullptr, uB_String(), 0, 0, true) {}
    void ReadFromStream() override { ReadValue(); }
};

class CTestAnimation : public CGUIAnimation, public CValued
{
public:
    CTestAnimation() { SetXMLTag("TestAnimation"); }
    void ReadFromStream() override { ReadValue(); }
    // The factory tests never run an animation.
    void ApplyAnimation(uB_UInt) override {}
};

// Creates the test classes for class ID 1 of every kind, the composite for control ID 2 and the
// command for CMD_CALLAPI; control ID 3 makes it throw. Logs "name:kind:id" per call.
class CTestFactory : public CGUIFactory
{
public:
    CTestFactory(const std::string& kName, std::vector<std::string>& rkLog) : m_kName(kName), m_rkLog(rkLog) {}
    ~CTestFactory() override { m_rkLog.push_back(m_kName + " deleted"); }

    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        Note("control", eID);
        m_abStandardImagesSeen.push_back(
            CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
        if (eID == 1)
            return new CTestControl();
        if (eID == 2)
            return new CTestComposite();
        if (eID == 3)
            throw 3;
        return nullptr;
    }
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override
    {
        Note("layouter", eID);
        if (eID == 2)
            return new CNestingLayouter();
        return eID == 1 ? new CTestLayouter() : nullptr;
    }
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override
    {
        Note("behaviour", eID);
        return eID == 1 ? new CTestBehaviour() : nullptr;
    }
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        Note("command", eID);
        return eID == 1 || eID == CMD_CALLAPI ? new CTestCommand(eID) : nullptr;
    }
    CGUIText* CreateText(const TextTypeID_t& eID) override
    {
        Note("text", eID);
        return eID == 1 ? new CTestText() : nullptr;
    }
    CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override
    {
        Note("animation", eID);
        return eID == 1 ? new CTestAnimation() : nullptr;
    }

    std::vector<bool> m_abStandardImagesSeen;

private:
    void Note(const char* pcKind, int iID) { m_rkLog.push_back(m_kName + ":" + pcKind + ":" + std::to_string(iID)); }

    std::string m_kName;
    std::vector<std::string>& m_rkLog;
};

// "null" for nothing, else the streamed value; the object is deleted.
template <class T>
std::string Take(T* pk)
{
    if (pk == nullptr)
        return "null";
    std::unique_ptr<T> kOwned(pk);
    CValued* pkValued = dynamic_cast<CValued*>(pk);
    return pkValued != nullptr ? "value " + std::to_string(pkValued->m_iValue) : "foreign";
}

// The shared pointer releases the command.
inline std::string Take(CGUICommandPtr kCommand)
{
    if (!kCommand)
        return "null";
    CValued* pkValued = dynamic_cast<CValued*>(kCommand.RawPtr());
    return pkValued != nullptr ? "value " + std::to_string(pkValued->m_iValue) : "foreign";
}

// One XML element as a hand-written file holds it: group, class ID, body, closing group.
inline std::string XMLElement(const std::string& kGroup, const std::string& kClassIDTag, int iID,
                              const std::string& kBody)
{
    return "<" + kGroup + ">\n<" + kClassIDTag + ">" + std::to_string(iID) + "</" + kClassIDTag + ">\n" + kBody +
           "</" + kGroup + ">\n";
}

inline std::string XMLValueBody(int iValue)
{
    return "<ClassVersion>1</ClassVersion>\n<Value>" + std::to_string(iValue) + "</Value>\n";
}

#endif
