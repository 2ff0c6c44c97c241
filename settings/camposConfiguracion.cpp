/*
 * Creates the settings boxes and ties them to the settings record. vincular() walks the list of
 * boxes and lets the type of each member choose between a text binding and a number binding; the
 * number binding pairs textoNumero() with a reader that also leaves the typed text for later
 * checks.
 */
#include "settings/camposConfiguracion.h"

#include "base/formatoNumeros.h"
#include "base/vinculos.h"
#include "platform/ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace camposConfiguracion {

namespace {

// A number as the box shows it: plainly, a whole one without decimals.
QString textoNumero(const std::optional<double>& valor)
{
    if (!valor)
        return {};
    // Below 1e15 a whole double fits qlonglong exactly, so 21.0 is shown as 21; 1.5 takes the last
    // line.
    if (std::trunc(*valor) == *valor && std::fabs(*valor) < 1e15)
        return formatoNumeros::textoDeValor(qlonglong(*valor));
    return formatoNumeros::textoDeValor(*valor);
}

// Merges the lambdas into one callable, so that std::visit picks the overload matching the
// member's type.
template<class... F> struct Visitante : F...
{
    using F::operator()...;
};

} // namespace

QLineEdit* nuevaCaja(QWidget* padre, const QString& nombre, int limite)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    platform::ui::limitLength(caja, limite);
    return caja;
}

void soloLectura(QWidget* caja, bool enOrdenDeTabulacion)
{
    // The two box types are tried apart, as QWidget itself has no read-only property.
    if (auto* linea = qobject_cast<QLineEdit*>(caja))
        linea->setReadOnly(true);
    if (auto* texto = qobject_cast<QPlainTextEdit*>(caja))
        texto->setReadOnly(true);
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    caja->setPalette(paleta);
    caja->setFocusPolicy(enOrdenDeTabulacion ? Qt::StrongFocus : Qt::ClickFocus);
}

void vincular(Vinculos& vinculos, const CamposConfiguracion& campos, Configuracion& configuracion)
{
    using C = Configuracion;
    for (const CampoConfiguracion& campo : campos) {
        // The reader keeps its own copy of the textoLeido pointer, so the text it points to must
        // live as long as the binding.
        const Formato<std::optional<double>> formatoNumero {
            &textoNumero,
            [textoLeido = campo.textoLeido](const QString& texto) {
                const QString recortado = texto.trimmed();
                if (textoLeido)
                    *textoLeido = recortado;
                return formatoNumeros::leer(recortado);
            },
        };
        std::visit(Visitante {[&](QString C::*m) { vinculos.texto(campo.caja, configuracion.*m); },
                              [&](std::optional<double> C::*m) {
                                  vinculos.valor(campo.caja, configuracion.*m, formatoNumero,
                                                 {&configuracion.guardados, datosConfiguracion::nombreColumna(m)});
                              }},
                   campo.miembro);
    }
}

} // namespace camposConfiguracion
