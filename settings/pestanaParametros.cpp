#include "settings/pestanaParametros.h"

#include "base/filtroDecimal.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "settings/carpetasPrograma.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using camposConfiguracion::nuevaCaja;

PestanaParametros::PestanaParametros(QWidget* parent)
    : QWidget(parent)
{
    construir();
}

PestanaParametros::~PestanaParametros() = default;

void PestanaParametros::construir()
{
    auto* parametros = new QGroupBox(QStringLiteral("Parámetros"), this);
    txt_ModuloM = nuevaCaja(parametros, QStringLiteral("txt_ModuloM"), 8);
    txt_Iva = nuevaCaja(parametros, QStringLiteral("txt_Iva"), 2);
    txt_Irpf = nuevaCaja(parametros, QStringLiteral("txt_Irpf"), 2);
    txt_ModuloM->setFixedWidth(70);
    txt_Iva->setFixedWidth(30);
    txt_Irpf->setFixedWidth(30);
    auto* rejilla = new QGridLayout(parametros);
    rejilla->addWidget(new QLabel(QStringLiteral("Módulo M"), parametros), 0, 0);
    rejilla->addWidget(txt_ModuloM, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("% IVA"), parametros), 1, 0);
    rejilla->addWidget(txt_Iva, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("% IRPF"), parametros), 2, 0);
    rejilla->addWidget(txt_Irpf, 2, 1);
    rejilla->setColumnStretch(2, 1);
    FiltroDecimal::instalar(txt_ModuloM, false);
    modFunciones::admitirNumeros(txt_Iva, false, false);
    modFunciones::admitirNumeros(txt_Irpf, false, false);

    auto* agencia = new QGroupBox(QStringLiteral("Agencia Tributaria"), this);
    auto* disposicionAgencia = new QVBoxLayout(agencia);
    disposicionAgencia->addWidget(
        new QLabel(QStringLiteral("Municipio de ubicación de la delegación de la Agencia Tributaria"), agencia));
    txt_UbicacionAgenciaTributaria = nuevaCaja(agencia, QStringLiteral("txt_UbicacionAgenciaTributaria"), 50);
    disposicionAgencia->addWidget(txt_UbicacionAgenciaTributaria);

    m_carpetas = new CarpetasPrograma(this);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(parametros);
    arriba->addWidget(agencia, 1);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(arriba);
    disposicion->addWidget(m_carpetas);
    disposicion->addStretch();
}

CamposConfiguracion PestanaParametros::campos() const
{
    return {
        {&Configuracion::modulo, txt_ModuloM},
        {&Configuracion::iva, txt_Iva},
        {&Configuracion::irpf, txt_Irpf},
        {&Configuracion::agenciaTributaria, txt_UbicacionAgenciaTributaria},
    };
}

QLineEdit* PestanaParametros::cajaRechazada()
{
    const std::pair<QLineEdit*, const char*> obligatorias[] = {
        {txt_ModuloM, "El módulo M es obligatorio."},
        {txt_Iva, "El porcentaje de IVA es obligatorio."},
        {txt_Irpf, "El porcentaje de IRPF es obligatorio."},
    };
    for (const auto& [caja, frase] : obligatorias) {
        if (caja->text().trimmed().isEmpty()) {
            procedimiento::aviso(QString::fromUtf8(frase) + QStringLiteral("\nPor favor, escriba un valor"), this);
            return caja;
        }
    }
    // The key filters let a text such as "1,2,3" through: it is no number and cannot be stored.
    for (QLineEdit* caja : {txt_ModuloM, txt_Iva, txt_Irpf}) {
        if (!formatoNumeros::leer(caja->text().trimmed())) {
            procedimiento::aviso(QStringLiteral("El valor '%1' no es un número válido.\nPor favor, escriba un "
                                                "número con la coma como separador decimal")
                                     .arg(caja->text().trimmed()),
                                 this);
            return caja;
        }
    }
    return nullptr;
}
