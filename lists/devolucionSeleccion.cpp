#include "lists/devolucionSeleccion.h"

#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "lists/datosSeleccion.h"
#include "platform/core/error.h"

#include <QDate>

#include <limits>

namespace devolucionSeleccion {

namespace {

const FilaLista& elegida(const Seleccion& seleccion)
{
    if (!seleccion.elegida)
        throw platform::Error(platform::errors::ItemNotFound, QStringLiteral("No hay ninguna fila seleccionada."));
    return *seleccion.elegida;
}

// The row's code as the number the impreso windows keep, in decimal.
qint64 codigoNumerico(const FilaLista& fila)
{
    bool esNumero = false;
    const qint64 codigo = fila.codigo().toLongLong(&esNumero);
    if (!esNumero || codigo < std::numeric_limits<qint32>::min() || codigo > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::TypeMismatch,
                              QStringLiteral("No coinciden los tipos: la clave '%1' no es un código.").arg(fila.clave));
    return codigo;
}

bool esListaDePersonas(const QString& tipoLista)
{
    return tipoLista == QLatin1String("CLIENTES") || tipoLista == QLatin1String("CONTRATISTAS");
}

QString importe(const QString& celda, int decimales)
{
    const std::optional<double> valor = formatoNumeros::leer(celda);
    return valor ? formatoNumeros::formatear(*valor, decimales) : QString();
}

// A date column as the list shows it ("dd/mm/yyyy"), or nullopt when empty.
std::optional<QDate> fecha(const QString& celda)
{
    const QDate leida = QDate::fromString(celda.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return leida.isValid() ? std::optional<QDate>(leida) : std::nullopt;
}

seleccion::Proyecto proyectoDe(const FilaLista& fila)
{
    return {qint32(codigoNumerico(fila)), fila.texto(1), true, fecha(fila.texto(5)), fecha(fila.texto(6))};
}

seleccion::Persona personaDe(const QString& tipoLista, const FilaLista& fila)
{
    const qint32 codigo = qint32(codigoNumerico(fila));
    return {{tipoDeLista(tipoLista).value_or(TipoPersona::Arquitecto), codigo},
            nombrePersona(tipoLista, fila),
            fila.textos};
}

seleccion::Coste costeDe(const FilaLista& fila)
{
    return {fila.texto(2), true, importe(fila.texto(3), 2), importe(fila.texto(4), 2)};
}

} // namespace

Resultado entregar(const seleccion::Receptor& receptor, const Seleccion& s)
{
    using seleccion::Respuesta;
    Respuesta respuesta = Respuesta::Aceptada;
    if (receptor.espera<QList<seleccion::Persona>>()) {
        QList<seleccion::Persona> personas;
        for (const FilaLista& fila : s.marcadas)
            personas.append(personaDe(s.tipoLista, fila));
        respuesta = receptor.entregar(personas);
    } else if (receptor.espera<seleccion::Proyecto>()) {
        respuesta = receptor.entregar(proyectoDe(elegida(s)));
    } else if (receptor.espera<seleccion::Persona>()) {
        respuesta = receptor.entregar(personaDe(s.tipoLista, elegida(s)));
    } else if (receptor.espera<seleccion::Coste>()) {
        respuesta = receptor.entregar(costeDe(elegida(s)));
    }
    return respuesta == Respuesta::Rechazada ? Resultado::Rechazada : Resultado::Devuelta;
}

std::optional<TipoPersona> tipoDeLista(const QString& tipoLista)
{
    if (tipoLista.startsWith(QLatin1String("ARQUITECTOS")) || tipoLista == QLatin1String("COORDINADOR_SS"))
        return TipoPersona::Arquitecto;
    if (tipoLista == QLatin1String("APAREJADORES"))
        return TipoPersona::Aparejador;
    if (tipoLista == QLatin1String("CONTRATISTAS"))
        return TipoPersona::Contratista;
    if (tipoLista == QLatin1String("CLIENTES"))
        return TipoPersona::Cliente;
    return std::nullopt;
}

QString nombrePersona(const QString& tipoLista, const FilaLista& fila)
{
    // Clients and contractors show the first name in the row's own text, the other people lists
    // their registration number.
    const int primera = esListaDePersonas(tipoLista) ? 0 : 1;
    return (fila.texto(primera) + u' ' + fila.texto(primera + 1)).trimmed();
}

std::optional<VentanaAlta> ventanaAlta(const QString& tipoLista)
{
    const QString arquitecto = QStringLiteral("Nuevo arquitecto");
    if (tipoLista == QLatin1String("PROYECTOS_A"))
        return VentanaAlta {QStringLiteral("frmProyecto"), QStringLiteral("Nuevo proyecto")};
    if (tipoLista == QLatin1String("ARQUITECTOS") || tipoLista == QLatin1String("ARQUITECTOS_AUTORES")
        || tipoLista == QLatin1String("COORDINADOR_SS"))
        return VentanaAlta {QStringLiteral("frmArquitecto"), arquitecto};
    if (tipoLista == QLatin1String("ARQUITECTOS_SIMPLE"))
        return VentanaAlta {QStringLiteral("frmArquitecto"), arquitecto, FormaPersona::Fisica};
    if (tipoLista == QLatin1String("ARQUITECTOS_SOCIEDAD"))
        return VentanaAlta {QStringLiteral("frmArquitecto"), arquitecto, FormaPersona::Sociedad};
    if (tipoLista == QLatin1String("APAREJADORES"))
        return VentanaAlta {QStringLiteral("frmAparejador"), QStringLiteral("Nuevo arquitecto técnico")};
    if (tipoLista == QLatin1String("CONTRATISTAS"))
        return VentanaAlta {QStringLiteral("frmContratista"), QStringLiteral("Nuevo contratista")};
    if (tipoLista == QLatin1String("CLIENTES"))
        return VentanaAlta {QStringLiteral("frmCliente"), QStringLiteral("Nuevo cliente")};
    if (tipoLista == QLatin1String("COSTES"))
        return VentanaAlta {QStringLiteral("frmAddModCosteReferencia"), QStringLiteral("Nuevo coste")};
    return std::nullopt;
}

} // namespace devolucionSeleccion
