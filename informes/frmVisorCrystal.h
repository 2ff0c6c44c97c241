#pragma once

#include "platform/report/preview/reportpreviewwindow.h"

// The preview of the current report of a session (modInformes::informeActual): a top-level
// window, opened maximised, that shows the report it was loaded with, prints it through the print
// dialog and, when it closes, releases the session's report and closes its report
// connection. One preview of a session exists at a time (the session holds it); the next print
// closes it first.
class Sesion;

class frmVisorCrystal : public platform::report::ReportPreviewWindow
{
    Q_OBJECT

public:
    ~frmVisorCrystal() override;

    // The open preview of sesion, or nullptr.
    static frmVisorCrystal* abierto(Sesion& sesion);
    // Loads a preview of the current report of sesion and shows it titled titulo, modeless and
    // without owner; its PDF export and a print to a file propose the export folder the session's ini
    // names, else the user's documents folder. An open
    // preview is only retitled and brought forward: it keeps its own report. nullptr, with the
    // report released, when the report's rows could not be read (fallosBaseDatos::avisoLectura,
    // said plainly).
    static frmVisorCrystal* mostrar(Sesion& sesion, const QString& titulo);
    // Closes the open preview of sesion, which releases its current report; nothing when none is
    // open.
    static void cerrarAbierto(Sesion& sesion);

private:
    explicit frmVisorCrystal(Sesion& sesion);

    void Form_Load();
    void Form_Unload();

    // The session whose report the preview shows; the program's session outlives its windows.
    Sesion& m_sesion;
    // Set when the load could not read the report's rows.
    bool m_sinInforme = false;
};
