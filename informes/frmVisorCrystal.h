#pragma once

#include "platform/report/preview/reportpreviewwindow.h"

// The preview of the current report (modInformes::informeActual()): a top-level window, opened
// maximised, that shows the report it was loaded with, prints it through the page set-up and
// print dialogs and, when it closes, releases the report and closes the report connection. One
// preview exists at a time; the next print closes it first.
class FicheroIni;

class frmVisorCrystal : public platform::report::ReportPreviewWindow
{
    Q_OBJECT

public:
    ~frmVisorCrystal() override;

    // The open preview, or nullptr.
    static frmVisorCrystal* abierto();
    // Loads a preview of the current report and shows it titled titulo, modeless and without
    // owner; its PDF export starts in the export folder ini names. An open preview is only
    // retitled and brought forward: it keeps its own report. nullptr, with the report released,
    // when the report's rows could not be read (fallosBaseDatos::avisoLectura, said plainly).
    static frmVisorCrystal* mostrar(const FicheroIni& ini, const QString& titulo);
    // Closes the open preview, which releases the current report; nothing when none is open.
    static void cerrarAbierto();

private:
    explicit frmVisorCrystal(const FicheroIni& ini);

    void Form_Load(const FicheroIni& ini);
    void Form_Unload();

    // Set when the load could not read the report's rows.
    bool m_sinInforme = false;
};
