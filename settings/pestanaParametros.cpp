/*
 * Builds the tab with the three required numbers, the tax office's town and the folders panel, and
 * checks the numbers. campos() ties each box to a member of Configuracion and gives the number
 * boxes a string of this tab as well, where the binding leaves the text it read. cajaRechazada
 * works on those strings and on the record, not on the boxes, so the binding must have read the
 * boxes before it is called.
 */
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

PestanaParametros::PestanaParametros(Sesion& sesion, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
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
    // The empty third column takes the spare width and keeps labels and boxes together on the
    // left.
    rejilla->setColumnStretch(2, 1);
    // Only the module gets the decimal filter. The filters act on typing and do not ensure a
    // number; cajaRechazada has the last word.
    FiltroDecimal::instalar(txt_ModuloM, false);
    modFunciones::admitirNumeros(txt_Iva, false, false);
    modFunciones::admitirNumeros(txt_Irpf, false, false);

    auto* agencia = new QGroupBox(QStringLiteral("Agencia Tributaria"), this);
    auto* disposicionAgencia = new QVBoxLayout(agencia);
    disposicionAgencia->addWidget(
        new QLabel(QStringLiteral("Municipio de ubicación de la delegación de la Agencia Tributaria"), agencia));
    txt_UbicacionAgenciaTributaria = nuevaCaja(agencia, QStringLiteral("txt_UbicacionAgenciaTributaria"), 50);
    disposicionAgencia->addWidget(txt_UbicacionAgenciaTributaria);

    // carpetas() dereferences this pointer unchecked, so the panel is created here, during
    // construction.
    m_carpetas = new CarpetasPrograma(m_sesion, this);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(parametros);
    arriba->addWidget(agencia, 1);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(arriba);
    disposicion->addWidget(m_carpetas);
    disposicion->addStretch();
}

CamposConfiguracion PestanaParametros::campos()
{
    // The bindings point at boxes and strings of this tab and must not outlive it. The town has no
    // string because cajaRechazada does not check it: it may stay empty.
    return {
        {&Configuracion::modulo, txt_ModuloM, &m_textoModulo},
        {&Configuracion::iva, txt_Iva, &m_textoIva},
        {&Configuracion::irpf, txt_Irpf, &m_textoIrpf},
        {&Configuracion::agenciaTributaria, txt_UbicacionAgenciaTributaria},
    };
}

QLineEdit* PestanaParametros::cajaRechazada(const Configuracion& configuracion)
{
    struct Obligatorio
    {
        QLineEdit* caja;
        std::optional<double> Configuracion::*miembro;
        // Bound to the member string, so the message quotes the text as the binding left it.
        const QString& texto;
        const char* frase;
    };
    const Obligatorio obligatorios[] = {
        {txt_ModuloM, &Configuracion::modulo, m_textoModulo, "El módulo M es obligatorio."},
        {txt_Iva, &Configuracion::iva, m_textoIva, "El porcentaje de IVA es obligatorio."},
        {txt_Irpf, &Configuracion::irpf, m_textoIrpf, "El porcentaje de IRPF es obligatorio."},
    };
    // Empty boxes are looked for in all three fields before any number is checked. With "1,2,3" as
    // module and no IVA, the user hears about the IVA first and about the module on the next
    // attempt.
    for (const Obligatorio& obligatorio : obligatorios) {
        if (obligatorio.texto.isEmpty()) {
            procedimiento::aviso(QString::fromUtf8(obligatorio.frase) + QStringLiteral("\nPor favor, escriba un valor"),
                                 this);
            return obligatorio.caja;
        }
    }
    // The key filters let a text such as "1,2,3" through: it is no number and cannot be stored. A
    // stored text that is no number, untouched, is written back as it was.
    for (const Obligatorio& obligatorio : obligatorios) {
        const bool guardado = configuracion.guardados.contiene(datosConfiguracion::nombreColumna(obligatorio.miembro));
        // A typed "1,2,3" leaves the member without a value and is rejected; the same text still
        // listed in guardados passes.
        if (!guardado && !(configuracion.*obligatorio.miembro)) {
            procedimiento::aviso(QStringLiteral("El valor '%1' no es un número válido.\nPor favor, escriba un "
                                                "número con la coma como separador decimal")
                                     .arg(obligatorio.texto),
                                 this);
            return obligatorio.caja;
        }
    }
    return nullptr;
}
