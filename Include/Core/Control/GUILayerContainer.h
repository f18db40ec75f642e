// CGUILayerContainer: a container whose children draw into a separate display layer of the graphics environment.
#ifndef GUILAYERCONTAINER_H
#define GUILAYERCONTAINER_H

#include "GUICompositeObject.h"

class CGfxEnv;

// While it draws, its layer is the active target and its top-left corner the layer's origin; the
// layer's visibility and visible region follow the container. Connected to its layer from the
// moment the ID names a configured layer other than the main one. Main thread only.
class CGUILayerContainer : public CGUICompositeObject
{
public:
    CGUILayerContainer();
    CGUILayerContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUILayerContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Hides and disconnects the layer.
    ~CGUILayerContainer() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    // The layer is shown exactly while the container is not invisible.
    void SetInvisible(const uB_Bool& bInvisible) override;
    using CGUICompositeObject::SetInvisible;
    void HandleDraw(const CGUIRect& kClipRect) override;
    uB_Bool DoPostDraw() override;

    void SetLayerID(const uB_UInt& uiLayerID);
    uB_UInt GetLayerID() const { return m_uiLayerID; }
    // Connects to a configured layer other than the main one; never clears the active flag.
    void CheckLayerID();
    uB_Bool IsLayerActive() const { return m_bLayerActive; }
    void SetUserContent(const uB_Bool& bUserContent) { m_bUserContent = bUserContent; }
    uB_Bool GetUserContent() const { return m_bUserContent; }
    void SetApplyClipping(const uB_Bool& bApplyClipping) { m_bApplyClipping = bApplyClipping; }
    uB_Bool GetApplyClipping() const { return m_bApplyClipping; }

private:
    void Init();
    // The environment of the component manager, or null when there is none.
    static CGfxEnv* Env();
    void DrawPlaceholder() const;

    uB_Bool m_bLayerActive;
    uB_UInt m_uiLayerID;
    uB_Bool m_bUserContent;
    uB_Bool m_bApplyClipping;
    uB_Value m_vRenderingXPos;
    uB_Value m_vRenderingYPos;
    uB_UInt m_uiCurrentActiveLayer;
};

#endif
