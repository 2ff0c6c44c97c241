#pragma once

#include "settings/camposConfiguracion.h"

#include <QWidget>

class CarpetasPrograma;
class QLineEdit;

// Tab "Parámetros" of the settings window: module M, the VAT and income-tax rates, the tax
// office's town, and below them the program's folders.
class PestanaParametros : public QWidget
{
    Q_OBJECT

public:
    explicit PestanaParametros(QWidget* parent = nullptr);
    ~PestanaParametros() override;

    // The boxes of the settings row this tab shows.
    CamposConfiguracion campos() const;
    // Module M and both rates are required and must be numbers: the first box missing or holding no
    // number, once its message is shown, for the window to bring forward and focus; nullptr when
    // all three are right.
    QLineEdit* cajaRechazada();

    CarpetasPrograma& carpetas() const { return *m_carpetas; }

private:
    void construir();

    QLineEdit* txt_ModuloM = nullptr;
    QLineEdit* txt_Iva = nullptr;
    QLineEdit* txt_Irpf = nullptr;
    QLineEdit* txt_UbicacionAgenciaTributaria = nullptr;
    CarpetasPrograma* m_carpetas = nullptr;
};
