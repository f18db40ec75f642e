// CGUIColorPropertyObserver: colour slots of an object, each fixed or bound to a global colour property.
#ifndef GUICOLORPROPERTYOBSERVER_H
#define GUICOLORPROPERTYOBSERVER_H

#include "GUIGlobalProperties.h"
#include "GUIObserver.h"
#include "GUITypes.h"
#include "uB_TArray.h"
#include "uB_Types.h"

struct ColorProperty_t
{
    uB_Bool bColorIsProperty;  // the slot follows a global property
    uB_UInt uiColorValue;  // the current colour, 0xAARRGGBB
    GlobalProperty_t eColorProperty;  // DUMMY_PROPERTY when none
};

// A bound slot registers with its property, once per property however many slots share it, and
// reloads its colour when the property is set. Setters ignore an index beyond the slots.
class CGUIColorPropertyObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;

    CGUIColorPropertyObserver();
    ~CGUIColorPropertyObserver() override;

    // Appends a slot and returns its index; registers with nothing (the binding setter does).
    uB_UInt AddColorProperty(const uB_Bool& bColorIsProperty, const uB_UInt& uiColorValue,
                             const GlobalProperty_t& eColorProperty);
    // Writes the slot at uiIndex, growing the slots to uiIndex + 1 when needed.
    void AddColorProperty(const uB_UInt& uiIndex, const uB_Bool& bColorIsProperty, const uB_UInt& uiColorValue,
                          const GlobalProperty_t& eColorProperty);
    // Unbinds the slot and clears it; the slot stays.
    void RemoveColorProperty(const uB_UInt& uiIndex);

    // A fixed colour.
    void SetColorProperty(const uB_UInt& uiIndex, const uB_UInt& uiColorValue);
    // Bound to the property, taking its colour now.
    void SetColorProperty(const uB_UInt& uiIndex, const GlobalProperty_t& eColorProperty);
    void SetColorProperty(const uB_UInt& uiIndex, const ColorValue_t& kColorValue);

    // CT_PROPERTY with the property for a bound slot, else CT_COLOR with the colour (0 beyond the slots).
    ColorValue_t GetColorProperty(const uB_UInt& uiIndex) const;
    // The slot's current colour; 0 beyond the slots.
    uB_UInt GetColorValue(const uB_UInt& uiIndex) const;
    uB_UInt GetNOFColorProperties() const { return m_kColorProperties.GetQuantity(); }

    // A bound property was set: every bound slot reloads, then OnColorPropertyChange runs once.
    void OnNotification() override;
    // Derived classes redraw or recompute here.
    virtual void OnColorPropertyChange();

protected:
    uB_TArray<ColorProperty_t> m_kColorProperties;

private:
    CGUIColorPropertyObserver(const CGUIColorPropertyObserver&);
    CGUIColorPropertyObserver& operator=(const CGUIColorPropertyObserver&);

    // No slot with another index holds the property.
    uB_Bool IsUsedByOtherSlot(uB_UInt uiIndex, GlobalProperty_t eProperty) const;
    // Unregisters from the slot's property unless it is none or another slot still uses it.
    void ReleaseProperty(uB_UInt uiIndex);
};

#endif
