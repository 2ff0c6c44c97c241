#pragma once

#include "base/ficheroIni.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class Sesion;

// The database folder and the two export folders of "inicio.ini", on tab "Parámetros" of the
// settings window. Each "Cambiar" writes its folder to the file at once; a new database folder
// then ends the program, which reads it only at start-up.
class CarpetasPrograma : public QWidget
{
    Q_OBJECT

public:
    // The folders of the program's session's "inicio.ini".
    explicit CarpetasPrograma(Sesion& sesion, QWidget* parent = nullptr);
    ~CarpetasPrograma() override;

    // Shows the folders "inicio.ini" holds.
    void cargar();
    // Writes the database folder shown back to "inicio.ini" (a save of the settings does, so that
    // the file holds one); an empty one is left alone, as it would send the next start to the
    // first-run window.
    void guardarRutaBaseDatos();

private:
    void construir();
    void cmd_Cambiar_Click();
    void cmd_CambiarRutaExcel_Click();
    void cmd_CambiarRutaPdf_Click();
    bool hayOtrasVentanasAbiertas() const;
    // Writes a folder to "inicio.ini"; a failed write is reported and gives false.
    bool escribirRuta(const modFunciones::ClaveIni& clave, const QString& ruta);

    QPlainTextEdit* txt_RutaBD = nullptr;
    QPlainTextEdit* txt_RutaExcel = nullptr;
    QPlainTextEdit* txt_RutaPdf = nullptr;
    QPushButton* cmd_Cambiar = nullptr;
    QPushButton* cmd_CambiarRutaExcel = nullptr;
    QPushButton* cmd_CambiarRutaPDF = nullptr;
    Sesion& m_sesion;
};
