#include "settings/camposConfiguracion.h"

#include "base/formatoNumeros.h"
#include "platform/core/error.h"
#include "platform/ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>
#include <limits>

namespace camposConfiguracion {

namespace {

void mostrarTexto(QLineEdit* caja, const QString& texto)
{
    const int limite = platform::ui::lengthLimit(caja);
    if (const auto caracteres = platform::ui::characterCount(texto); limite > 0 && caracteres > limite)
        platform::ui::limitLength(caja, int(caracteres));
    caja->setText(texto);
}

double numero(const QString& texto)
{
    const std::optional<double> valor = formatoNumeros::leer(texto);
    if (!valor)
        throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    return *valor;
}

std::optional<qint32> codigo(const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    const double valor = numero(texto);
    if (std::trunc(valor) != valor || std::fabs(valor) > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    return qint32(valor);
}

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

void mostrar(const CamposConfiguracion& campos, const Configuracion& configuracion)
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
        const auto guardado = configuracion.textosGuardados.find(nombreColumna(campo));
        mostrarTexto(campo.caja, guardado != configuracion.textosGuardados.end() ? guardado->second : texto);
    }
}

Configuracion leer(const CamposConfiguracion& campos, const Configuracion& mostrada)
{
    using C = Configuracion;
    Configuracion configuracion;
    for (const CampoConfiguracion& campo : campos) {
        const auto guardado = mostrada.textosGuardados.find(nombreColumna(campo));
        if (guardado != mostrada.textosGuardados.end() && campo.caja->text() == guardado->second) {
            configuracion.textosGuardados.insert(*guardado);
            continue;
        }
        const QString texto = campo.caja->text().trimmed();
        std::visit(Visitante {[&](std::optional<qint32> C::*m) { configuracion.*m = codigo(texto); },
                              [&](QString C::*m) { configuracion.*m = texto; },
                              [&](std::optional<double> C::*m) {
                                  configuracion.*m = numero(texto);
                              }},
                   miembro(campo));
    }
    return configuracion;
}

} // namespace camposConfiguracion
