#include "settings/camposConfiguracion.h"

#include "base/formatoNumeros.h"
#include "platform/core/error.h"
#include "platform/ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace camposConfiguracion {

namespace {

void mostrarTexto(QLineEdit* caja, const QString& texto)
{
    const int limite = platform::ui::lengthLimit(caja);
    if (const auto caracteres = platform::ui::characterCount(texto); limite > 0 && caracteres > limite)
        platform::ui::limitLength(caja, int(caracteres));
    caja->setText(texto);
}

QVariant valorNumerico(const QString& texto)
{
    const std::optional<double> numero = formatoNumeros::leer(texto);
    if (!numero)
        throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    if (std::trunc(*numero) == *numero && std::fabs(*numero) < 1e15)
        return qlonglong(*numero);
    return *numero;
}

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

void mostrar(const CamposConfiguracion& campos, const platform::db::Row& fila)
{
    for (const CampoConfiguracion& campo : campos) {
        const QVariant valor = fila.contains(campo.columna) ? fila.value(campo.columna) : QVariant();
        mostrarTexto(campo.caja, formatoNumeros::textoDeValor(valor));
    }
}

platform::db::Row leer(const CamposConfiguracion& campos)
{
    platform::db::Row fila;
    for (const CampoConfiguracion& campo : campos) {
        const QString texto = campo.caja->text().trimmed();
        switch (campo.tipo) {
        case CampoConfiguracion::Tipo::Codigo:
            fila.append(campo.columna, texto.isEmpty() ? QVariant() : valorNumerico(texto));
            break;
        case CampoConfiguracion::Tipo::Numero:
            fila.append(campo.columna, valorNumerico(texto));
            break;
        case CampoConfiguracion::Tipo::Texto:
            fila.append(campo.columna, texto);
            break;
        }
    }
    return fila;
}

} // namespace camposConfiguracion
