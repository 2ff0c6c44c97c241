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
    if (std::trunc(*valor) == *valor && std::fabs(*valor) < 1e15)
        return formatoNumeros::textoDeValor(qlonglong(*valor));
    return formatoNumeros::textoDeValor(*valor);
}

const datosConfiguracion::ColumnaConfiguracion::Miembro& miembro(const CampoConfiguracion& campo)
{
    const datosConfiguracion::ColumnaConfiguracion* columna = datosConfiguracion::columna(campo.columna);
    Q_ASSERT(columna);
    return columna->miembro;
}

// The column's name as the settings table spells it, the key of the record's stored texts.
const QString& nombreColumna(const CampoConfiguracion& campo)
{
    const datosConfiguracion::ColumnaConfiguracion* columna = datosConfiguracion::columna(campo.columna);
    Q_ASSERT(columna);
    return columna->nombre;
}

template<class... F> struct Visitante : F...
{
    using F::operator()...;
};

} // namespace

QLineEdit* nuevaCaja(QWidget* padre, const QString& nombre, int limite)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    if (limite > 0)
        platform::ui::limitLength(caja, limite);
    return caja;
}

void soloLectura(QWidget* caja, bool enOrdenDeTabulacion)
{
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
    const Formato<std::optional<double>> formatoNumero {
        &textoNumero,
        [](const QString& texto) { return formatoNumeros::leer(texto.trimmed()); },
    };
    for (const CampoConfiguracion& campo : campos) {
        std::visit(Visitante {[&](std::optional<qint32> C::*) {
                                  // The codes are the tab's: their boxes only show them.
                                  Q_ASSERT_X(false, "camposConfiguracion::vincular", "a code bound to a box");
                              },
                              [&](QString C::*m) { vinculos.texto(campo.caja, configuracion.*m); },
                              [&](std::optional<double> C::*m) {
                                  vinculos.valor(campo.caja, configuracion.*m, formatoNumero,
                                                 {&configuracion.textosGuardados, nombreColumna(campo)});
                              }},
                   miembro(campo));
    }
}

void admitirValores(const CamposConfiguracion& campos, const Configuracion& configuracion)
{
    using C = Configuracion;
    for (const CampoConfiguracion& campo : campos) {
        const QString texto
            = std::visit(Visitante {[&](std::optional<qint32> C::*m) {
                                        return configuracion.*m ? QString::number(*(configuracion.*m)) : QString();
                                    },
                                    [&](QString C::*m) { return configuracion.*m; },
                                    [&](std::optional<double> C::*m) {
                                        return textoNumero(configuracion.*m);
                                    }},
                         miembro(campo));
        const QString mostrado = configuracion.textosGuardados.value(nombreColumna(campo), texto);
        const int limite = platform::ui::lengthLimit(campo.caja);
        if (const auto caracteres = platform::ui::characterCount(mostrado); limite > 0 && caracteres > limite)
            platform::ui::limitLength(campo.caja, int(caracteres));
    }
}

} // namespace camposConfiguracion
