// NFootlight::CFootlightGUI: the shell's root object: turns the configuration into a running
// GUI and offers developer tools on the function keys.
#ifndef FOOTLIGHT_FOOTLIGHTGUI_H
#define FOOTLIGHT_FOOTLIGHTGUI_H

#include "GUI.h"
#include "GUIAutoPtr.h"
#include "GUIStreamReader.h"

#include <signal.h>

namespace NFootlight
{
class Configurator;

class CFootlightGUI : public CGUI
{
public:
    // The configuration the next root object reads; not owned.
    static void SetConfigurator(Configurator* pkConfigurator);
    static Configurator* GetConfigurator() { return ms_pkConfigurator; }

    // Installs the SIGINT handler and streams the configured GUI; a streaming failure leaves the
    // constructor with an exception and the previous SIGINT disposition restored.
    CFootlightGUI(uB_Value vX, uB_Value vY, uB_Value vWidth, uB_Value vHeight, ObjectHandle_t eID);
    ~CFootlightGUI() override;

    // Every key goes on along the event chain: the function keys only add developer tools.
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoDraw() override;

    uB_Bool IsBackgroundEnabled() const { return m_bBackgroundEnabled; }
    uB_UInt GetBackgroundColor() const { return m_uiBackgroundColor; }
    CGUIStreamReader* GetStreamReader() const { return m_pkStreamReader.get(); }

protected:
    void Init();
    void StreamGUI();

    uB_Bool m_bBackgroundEnabled;
    uB_UInt m_uiBackgroundColor;
    CGUIAutoPtr<CGUIStreamReader> m_pkStreamReader;

private:
    CFootlightGUI(const CFootlightGUI&);
    CFootlightGUI& operator=(const CFootlightGUI&);
    void RestoreSignalHandler();
    // Everything the destructor releases, also run when construction fails.
    void ReleaseServices();

    struct sigaction m_kPreviousSigInt;
    uB_Bool m_bSigIntInstalled;
    static Configurator* ms_pkConfigurator;
};

// The SIGINT handler: only the root's async-signal-safe quit request.
extern "C" void sigint_handler(int iSignal);
}  // namespace NFootlight

#endif
