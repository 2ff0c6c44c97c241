#include "lists/borradoRegistros.h"

#include "impresos/common/catalogoImpresos.h"
#include "lists/consultaListas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

namespace borradoRegistros {

namespace {

using platform::db::Connection;

const QString Codigo = QStringLiteral(":Codigo");

// Rows of another table that exist only for one record: those whose column names its code.
struct Dependientes
{
    const char* tabla;
    const char* columna;
};

const Dependientes VinculosProyecto[] = {{"Arquitectos_Proyecto", "PryCod"},
                                         {"Autores_Proyecto", "PryCod"},
                                         {"Aparejadores_Proyecto", "PryCod"},
                                         {"Constructores_Proyecto", "PryCod"}};

template<size_t N> void borrarDependientes(Connection& conexion, const Dependientes (&tablas)[N], qint32 codigo)
{
    for (const Dependientes& dependientes : tablas)
        conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :Codigo")
                             .arg(QLatin1String(dependientes.tabla), QLatin1String(dependientes.columna)),
                         {{Codigo, codigo}});
}

// A stored impreso's own rows (fee lines, the notice's person lists) go with its history row.
void borrarFilasPropias(Connection& conexion, const QString& tablaHistorico, qint32 clave)
{
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        if (impreso.tablaHistorico.compare(tablaHistorico, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& tabla : impreso.tablasPropias)
            conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :Codigo").arg(tabla, impreso.claveTablasPropias),
                             {{Codigo, clave}});
    }
}

// The representative a client names in esR (Null or -1: none), read before the client goes.
std::optional<qint64> representanteDe(Connection& conexion, qint32 cliente)
{
    const platform::db::Rows filas
        = conexion.query(QStringLiteral("SELECT esR FROM CLIENTES WHERE Codigo_Cli = :Codigo"), {{Codigo, cliente}});
    if (filas.isEmpty() || filas.first().isNull(QStringLiteral("esR")))
        return std::nullopt;
    const qint64 representante = filas.first().value(QStringLiteral("esR")).toLongLong();
    if (representante == -1)
        return std::nullopt;
    return representante;
}

// A representative that another client still names is that client's too and stays.
void borrarRepresentante(Connection& conexion, qint64 representante)
{
    const platform::db::Params parametros {{QStringLiteral(":Representante"), representante}};
    const platform::db::Rows otros
        = conexion.query(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE esR = :Representante"), parametros);
    if (otros.first().value(0).toInt() == 0)
        conexion.execute(QStringLiteral("DELETE FROM REPRESENTANTES WHERE Codigo_Cli = :Representante"), parametros);
}

} // namespace

QString pregunta(TipoLista tipoLista, const QStringList& columnas, const FilaLista& fila)
{
    const auto texto = [&](const char* columna) {
        return fila.texto(consultaListas::posicionDe(columnas, QString::fromLatin1(columna)));
    };
    const QString persona = texto("Nombre_Cli") + u' ' + texto("Ape_Cli");
    switch (tipoLista) {
    case TipoLista::Proyectos:
        return QStringLiteral("¿Está seguro de eliminar el proyecto con expediente número ") + texto("EXPNUM") + u'?';
    case TipoLista::Arquitectos:
        return QStringLiteral("¿Está seguro de eliminar el arquitecto %1?").arg(persona);
    case TipoLista::Aparejadores:
        return QStringLiteral("¿Está seguro de eliminar el arquitecto técnico %1?").arg(persona);
    case TipoLista::Contratistas:
        return QStringLiteral("¿Está seguro de eliminar el contratista %1?").arg(persona);
    case TipoLista::Clientes:
        return QStringLiteral("¿Está seguro de eliminar el cliente %1?").arg(persona);
    default:
        return QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?");
    }
}

bool eliminar(Connection& conexion, TipoLista tipoLista, const QString& tipoImpreso, qint32 codigo)
{
    const std::optional<consultaListas::DefinicionLista> lista = consultaListas::definicion(tipoLista, tipoImpreso);
    if (!lista)
        throw platform::Error(
            platform::errors::DatabaseCommand,
            QStringLiteral("La lista '%1' no tiene registros que eliminar.").arg(tipoLista::clave(tipoLista)));
    platform::db::Transaction transaccion(conexion);
    const bool esCliente = tipoLista == TipoLista::Clientes;
    const std::optional<qint64> representante = esCliente ? representanteDe(conexion, codigo) : std::nullopt;
    // The code alone names the row: it is unique in its table, whatever the category or kind.
    const int borradas = conexion.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :Codigo").arg(lista->tabla, lista->columnaClave), {{Codigo, codigo}});
    if (borradas == 0)
        return false;
    if (tipoLista == TipoLista::Proyectos)
        borrarDependientes(conexion, VinculosProyecto, codigo);
    else if (representante)
        borrarRepresentante(conexion, *representante);
    borrarFilasPropias(conexion, lista->tabla, codigo);
    transaccion.commit();
    return true;
}

} // namespace borradoRegistros
