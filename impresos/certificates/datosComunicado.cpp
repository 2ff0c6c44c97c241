#include "impresos/certificates/datosComunicado.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/filaImpresion.h"
#include "impresos/common/hojasArquitectos.h"
#include "impresos/common/tablaColumnas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <array>

using namespace Qt::StringLiterals;
using datosImpreso::recortar;
using platform::db::Connection;
using platform::db::Row;
using platform::db::Rows;

namespace datosComunicado {

namespace {

const QString Historico = u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s;
const QString Impresion = u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s;
const QString Arquitecto = u"ARQUITECTO"_s;
const QString ArquitectoTecnico = u"ARQUITECTO TECNICO"_s;

// One of the notice's three lists: where its people are stored and printed, the category they
// are looked up under (none: each row's type says) and the warning for one who cannot be found.
struct Lista
{
    QList<PersonaComunicado> ImpresoComunicado::*personas;
    QString tablaHistorico;
    QString columnaCodigo;
    QString tablaImpresion;
    QString prefijo;
    QString noHallado;
    QString categoria;

    bool conTipo() const { return categoria.isEmpty(); }
};

const std::array<Lista, 3>& listas()
{
    static const std::array<Lista, 3> todas {{
        {&ImpresoComunicado::directoresObra, u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s,
         u"DirectoresObra_Tmp"_s, u"DIROBRA"_s, u"No se han podido obtener los datos del director de Obra"_s,
         Arquitecto},
        {&ImpresoComunicado::directoresEjecucion, u"DirectoresDeEjecucion_Impreso"_s, u"Codigo_DirectorEjec"_s,
         u"DirectoresDeEjecucion_Tmp"_s, u"DIREJEC"_s,
         u"No se han podido obtener los datos del director de ejecución de la Obra"_s, ArquitectoTecnico},
        {&ImpresoComunicado::coordinadores,
         u"CoordinadorSS_Impreso"_s,
         u"Codigo_Coordinador"_s,
         u"CoordinadoresSS_Tmp"_s,
         u"COORSS"_s,
         u"No se han podido obtener los datos del coordinador de Seguridad y Salud"_s,
         {}},
    }};
    return todas;
}

// The notice's own columns: its history row keeps empty texts as Null, its print row trims them.
const tablaColumnas::Tabla<ImpresoComunicado>& tabla()
{
    using namespace tablaColumnas;
    using I = ImpresoComunicado;
    const auto recortado = [](QString I::*miembro) {
        return [miembro](const I& i) -> QVariant {
            return recortar(i.*miembro);
        };
    };
    static const Tabla<I> columnas = [&recortado] {
        std::vector<Columna<I>> lista {
            textoONulo<I>(u"PRYNOM"_s, {}, campo(&I::proyecto)),
            codigo<I>(u"PRYCOD"_s, campo(&I::codProyecto)),
            textoONulo<I>(u"LUGAR"_s, u"LUGAR"_s, campo(&I::lugar)),
            textoONulo<I>(u"FECHA"_s, u"FECHA"_s, campo(&I::fecha)),
        };
        lista.at(2).imprimir = recortado(&I::lugar);
        lista.at(3).imprimir = recortado(&I::fecha);
        return Tabla<I>(std::move(lista));
    }();
    return columnas;
}

// The category a list's person is looked up under: the list's own, or by the coordinator's type
// ("AR", "AT", in any case and with blanks around it). nullopt for an unknown type.
std::optional<QString> categoria(const Lista& lista, const QString& tipo)
{
    if (!lista.conTipo())
        return lista.categoria;
    const QString tipoMayusculas = recortar(tipo).toUpper();
    if (tipoMayusculas == u"AR"_s)
        return Arquitecto;
    if (tipoMayusculas == u"AT"_s)
        return ArquitectoTecnico;
    return std::nullopt;
}

// The person a list row names: looked up under the list's category or the row's type; nullopt
// for an unknown type or a code with no such person.
std::optional<Row> personaDeLista(Connection& conexion, const Lista& lista, const QVariant& codigo, const QString& tipo)
{
    const std::optional<QString> buscada = categoria(lista, tipo);
    return buscada ? bloqueProyecto::leerPersona(conexion, codigo, *buscada) : std::nullopt;
}

// The code of a list row: its key without the first character, as a whole number; Null for a key
// of blanks.
QVariant codigoDeClave(const QString& clave)
{
    if (recortar(clave).isEmpty())
        return {};
    return datosImpreso::aEntero32(clave.mid(1));
}

void leerLista(Connection& conexion, qint32 clave, const Lista& lista, ImpresoComunicado& impreso, const Aviso& aviso)
{
    const Rows filas = conexion.query(
        u"SELECT * FROM %1 WHERE Id_Impreso = :Clave ORDER BY Id"_s.arg(lista.tablaHistorico), {{u":Clave"_s, clave}});
    for (const Row& fila : filas) {
        const QString tipo = lista.conTipo() ? fila.text(u"TipoPerceptor"_s) : QString();
        const std::optional<Row> hallada = personaDeLista(conexion, lista, fila.value(lista.columnaCodigo), tipo);
        if (!hallada) {
            aviso(lista.noHallado);
            continue;
        }
        const QString codigo = recortar(hallada->text(u"Codigo_Cli"_s));
        (impreso.*lista.personas).append({u"K"_s + codigo, datosImpreso::nombreMostrado(*hallada), tipo});
    }
}

void escribirLista(Connection& conexion, qint32 clave, const Lista& lista, const ImpresoComunicado& impreso)
{
    conexion.execute(u"DELETE FROM %1 WHERE Id_Impreso = :Clave"_s.arg(lista.tablaHistorico), {{u":Clave"_s, clave}});
    for (const PersonaComunicado& persona : impreso.*lista.personas) {
        datosImpreso::Columnas columnas {{u"Id_Impreso"_s, clave}, {lista.columnaCodigo, codigoDeClave(persona.clave)}};
        if (lista.conTipo())
            columnas.append({u"TipoPerceptor"_s, datosImpreso::textoONulo(persona.tipo)});
        datosImpreso::insertar(conexion, lista.tablaHistorico, columnas);
    }
}

// One print row per person found, in list order; the list's warning for each one who is not.
void imprimirLista(Connection& conexion, const Lista& lista, const ImpresoComunicado& impreso, const Aviso& aviso)
{
    static constexpr std::array<std::pair<const char*, const char*>, 7> Copiadas {{
        {"NIF", "NIF"},
        {"Dirección_Cli", "DOM"},
        {"Tfno_Cli", "TEL"},
        {"Correo_Cli", "MAIL"},
        {"Municipio_Cli", "MUN"},
        {"Provincia_Cli", "PRO"},
        {"cp", "CP"},
    }};
    for (const PersonaComunicado& item : impreso.*lista.personas) {
        if (recortar(item.clave).isEmpty())
            continue;
        if (lista.conTipo() && recortar(item.tipo).isEmpty())
            continue;
        const std::optional<Row> hallada = personaDeLista(conexion, lista, codigoDeClave(item.clave), item.tipo);
        if (!hallada) {
            aviso(lista.noHallado);
            continue;
        }
        FilaImpresion fila;
        fila.escribir(lista.prefijo + u"NOM"_s, datosImpreso::nombreMostrado(*hallada));
        for (const auto& [origen, sufijo] : Copiadas)
            fila.escribir(lista.prefijo + QLatin1StringView(sufijo), hallada->value(QString::fromUtf8(origen)));
        datosImpreso::insertar(conexion, lista.tablaImpresion, fila.columnas());
    }
}

} // namespace

std::optional<ImpresoComunicado> leer(Connection& conexion, qint32 clave, const Aviso& aviso)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoComunicado impreso = tabla().leer(*fila);
    for (const Lista& lista : listas())
        leerLista(conexion, clave, lista, impreso, aviso);
    return impreso;
}

std::optional<qint32> guardarHistorico(Connection& conexion, const ImpresoComunicado& impreso,
                                       std::optional<qint32> clave)
{
    const datosImpreso::Columnas columnas = tabla().historico(impreso);
    platform::db::Transaction transaccion(conexion);
    if (clave) {
        if (!datosImpreso::actualizar(conexion, Historico, columnas, *clave))
            return std::nullopt;
    } else {
        // The key the database gave the new row, read on the same connection; one that cannot be
        // read as a key fails the save rather than store the person rows under no notice.
        clave = datosImpreso::insertar(conexion, Historico, columnas);
        if (*clave <= 0)
            throw platform::Error(platform::errors::DatabaseCommand,
                                  u"No se ha podido leer la clave del impreso guardado"_s);
    }
    for (const Lista& lista : listas())
        escribirLista(conexion, *clave, lista, impreso);
    transaccion.commit();
    return clave;
}

void guardarImpresion(Connection& conexion, const ImpresoComunicado& impreso, const Aviso& aviso)
{
    const std::optional<Row> hallado
        = bloqueProyecto::leerProyecto(conexion, datosImpreso::codigoRequerido(impreso.codProyecto));
    if (!hallado) {
        aviso(u"No se han podido cargar los datos del proyecto asociado al impreso"_s);
        return;
    }
    const Row& proyecto = *hallado;
    FilaImpresion fila;
    hojasArquitectos::bloqueClienteRepresentante(conexion, proyecto, fila, hojasArquitectos::Nulos::Conservados);
    for (const Lista& lista : listas())
        imprimirLista(conexion, lista, impreso, aviso);
    fila.escribir(u"PRYNOM"_s, proyecto.value(u"Trabajo"_s));
    fila.escribir(u"PRYDOM"_s, proyecto.value(u"Emplazamiento"_s));
    fila.escribir(u"PRYMUN"_s, proyecto.value(u"Municipio"_s));
    fila.escribir(u"PRYPRO"_s, proyecto.value(u"Provincia"_s));
    for (const auto& [columna, valor] : tabla().impresion(impreso))
        fila.escribir(columna, valor);
    datosImpreso::insertar(conexion, Impresion, fila.columnas());
}

} // namespace datosComunicado
