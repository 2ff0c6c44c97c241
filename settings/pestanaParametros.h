#pragma once

#include "settings/camposConfiguracion.h"

#include <QWidget>

class CarpetasPrograma;
class QLineEdit;

// Tab "Parámetros" of the settings window: module M, the VAT and income-tax rates, the tax
// office's town, and below them the program's folders.
class Sesion;

class PestanaParametros : public QWidget
{
    Q_OBJECT

public:
    // sesion: the program's session, whose "inicio.ini" holds the folders.
    explicit PestanaParametros(Sesion& sesion, QWidget* parent = nullptr);
    ~PestanaParametros() override;

    // The boxes of the settings row this tab shows; the binding leaves the texts its number boxes
    // read with the tab, for the check's messages.
    CamposConfiguracion campos();
    // Module M and both rates of the record are required and must be numbers: the box of the first
    // one missing or holding no number, once its message (quoting the text as typed) is shown, for
    // the window to bring forward and focus; nullptr when all three are right.
    QLineEdit* cajaRechazada(const Configuracion& configuracion);

    CarpetasPrograma& carpetas() const { return *m_carpetas; }

private:
    void construir();

    QLineEdit* txt_ModuloM = nullptr;
    QLineEdit* txt_Iva = nullptr;
    QLineEdit* txt_Irpf = nullptr;
    QLineEdit* txt_UbicacionAgenciaTributaria = nullptr;
    Sesion& m_sesion;
    CarpetasPrograma* m_carpetas = nullptr;
    // The texts the binding last read from the number boxes, trimmed.
    QString m_textoModulo;
    QString m_textoIva;
    QString m_textoIrpf;
};
