// Test helpers for the animation types: the animation fixture with the standard factory, invalidation checks and streaming through the factory manager.
#ifndef ANIMATIONTYPESTESTSUPPORT_H
#define ANIMATIONTYPESTESTSUPPORT_H

#include "AnimationTestSupport.h"
#include "GUICommandHandler.h"
#include "GUIFactoryManager.h"
#include "GUIStandardFactory.h"
#include "Streaming/StreamRoundTrip.h"

#include <functional>
#include <memory>
#include <string>

// The animation fixture with XML streams, the standard factory in a fresh factory manager, a
// fresh command handler and a parent 480 x 300 at (0, 0) under the root.
class CAnimationTypesFixture : public TWithXMLStreams<CAnimationFixture>
{
protected:
    void SetUp() override
    {
        TWithXMLStreams<CAnimationFixture>::SetUp();
        CGUIFactoryManager::DeleteInstance();
        CGUICommandHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_pkParent = Group("parent", &Root(), 0, 0, 480, 300, 2);
    }
    void TearDown() override
    {
        CGUICommandHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        TWithXMLStreams<CAnimationFixture>::TearDown();
    }

    static CGUICommandHandler& Commands() { return CGUIComponentManager::GetInstance().GetCommandHandler(); }
    // A plain object of ID 10 in the parent.
    CProbe* Object(float x, float y, float w, float h) { return Probe("object", m_pkParent, x, y, w, h, 10); }

    // Whether anything was invalidated since the last call; the geometry is made visible first,
    // so that the next invalidation covers where the object stands now.
    bool Invalidated()
    {
        const bool b = !m_pkGfx->GetInvalidatedRectList().IsEmpty();
        Refresh();
        m_pkGfx->ResetInvalidation();
        return b;
    }

    // The type's complete record (class ID, header, base block, own block).
    std::string Record(CGUIAnimation* pkAnimation)
    {
        return WriteToMemory([&](CGUIStreamWriter& rk) { rk.WriteAnimationToFile(pkAnimation); });
    }
    // The animation as the animations file holds it, written in the format and loaded through the
    // factory manager; written again it must give the same bytes. Owned by the handler.
    template <class T>
    T* RoundTripAnimation(const StreamFormat& kFormat, CGUIAnimation* pkAnimation)
    {
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteAnimationToFile(pkAnimation); });
        CGUIAnimation* pkRead = nullptr;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
            pkRead = CGUIComponentManager::GetInstance().GetFactoryManager().LoadAnimationFromStream();
        });
        T* pk = dynamic_cast<T*>(pkRead);
        EXPECT_NE(pk, nullptr) << "the factory made no object of the type";
        if (pk == nullptr)
            return nullptr;
        EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteAnimationToFile(pk); }), kBytes);
        return pk;
    }
    // Reads a block written item by item into the animation through the XML reader.
    void ReadBlock(CGUIAnimation* pkAnimation, const std::function<void(CGUIStreamWriter&)>& kWrite)
    {
        ReadFromMemory(WriteToMemory(kWrite), [&](CGUIStreamReader&) { pkAnimation->ReadFromStream(); });
    }
    // The base block of version 2, as the base writes it.
    static void BaseBlock(CGUIStreamWriter& rk, int iID, int iStep, int iDuration, int iObject)
    {
        rk.WriteInt(2, "ClassVersion");
        rk.WriteCommentTag("GUIAnimation");
        rk.WriteInt(iID, "AnimationID");
        rk.WriteInt(iStep, "StepTime");
        rk.WriteInt(iDuration, "Duration");
        rk.WriteInt(iObject, "AnimatedObject");
        rk.WriteBool(false, "DeleteAfterFinish");
        rk.WriteCommentTag("/GUIAnimation");
    }
    // "type start target" of an attribute entry.
    static std::string AttributeText(const CGUIAnimatedAttribute& rk)
    {
        return std::to_string(static_cast<int>(rk.GetAttributeType())) + " " +
               std::to_string(static_cast<int>(rk.GetEasingType())) + " " + Num(rk.GetStartValue()) + " " +
               Num(rk.GetTargetValue());
    }
    static std::string AttributesText(const CGUIAnimation* pk)
    {
        std::string k;
        for (uB_UInt i = 0; pk->GetAnimatedAttributes() != nullptr && i < pk->GetAnimatedAttributes()->GetQuantity(); ++i)
            k += (i != 0 ? " | " : "") + AttributeText(pk->GetAnimatedAttribute(i));
        return k;
    }

    CProbeComposite* m_pkParent = nullptr;
};

#endif
