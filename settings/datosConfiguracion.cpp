/*
 * Reads and writes the row of settings and answers which settings name an architect. Two tables
 * drive it: tabla() ties each column to a member of Configuracion, whose type picks the conversion
 * on reading and saving, and arquitectos() lists the members that name a person. leer() fills the
 * record, and guardar() checks the people named and replaces the whole row within
 * guardadoConcurrente::guardar(). A caller keeps the record it loaded and the snapshot from
 * instantanea(), since guardar() needs both beside the edited record.
 */
#include "settings/datosConfiguracion.h"

#include "base/formatoNumeros.h"
#include "base/guardadoConcurrente.h"
#include "base/propietariosRegistros.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "people/datosProfesionales.h"
#include "people/existenciaRegistros.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/statements.h"

#include <cmath>
#include <utility>

namespace datosConfiguracion {

namespace {

using C = Configuracion;

// A stored code: none for a value that is no whole number.
std::optional<qint32> codigoGuardado(const QVariant& valor)
{
    // Going through text means that " 12 " gives 12, while "12.5", an empty value or one beyond 32
    // bits gives none.
    bool esNumero = false;
    const qint32 codigo = valor.toString().trimmed().toInt(&esNumero);
    return esNumero ? std::optional<qint32>(codigo) : std::nullopt;
}

// A stored number: none for a text that is no number.
std::optional<double> numeroGuardado(const QVariant& valor)
{
    // A value that arrives as one of these number types is taken directly; the rest go as text
    // through the reader the settings boxes use too.
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return valor.toDouble();
    default:
        return formatoNumeros::leer(valor.toString());
    }
}

// A number as the row has always stored it: a whole one as an integer, any other as a real.
QVariant numeroParaGuardar(const std::optional<double>& numero)
{
    if (!numero)
        return {};
    // 21.0 is stored as the integer 21 and 1.5 as a real. From 1e15 on even whole values stay
    // real, which keeps the cast within qlonglong.
    if (std::trunc(*numero) == *numero && std::fabs(*numero) < 1e15)
        return qlonglong(*numero);
    return *numero;
}

// Joins one lambda per member type into a single visitor; a new type in the variant stops the
// std::visit calls from compiling until each handles it.
template<class... F> struct Visitante : F...
{
    using F::operator()...;
};

} // namespace

const std::vector<ColumnaConfiguracion>& tabla()
{
    // Built once, on the first call. Reading, saving and nombreColumna() all go through these
    // entries, so a member left out here is neither loaded nor stored.
    static const std::vector<ColumnaConfiguracion> columnas = {
        {QStringLiteral("CodArq1"), &C::codigoArquitecto1},
        {QStringLiteral("CodArq2"), &C::codigoArquitecto2},
        {QStringLiteral("CodArq3"), &C::codigoArquitecto3},
        {QStringLiteral("CodArq4"), &C::codigoArquitecto4},
        {QStringLiteral("Arq1Nom"), &C::nombreArquitecto1},
        {QStringLiteral("Arq2Nom"), &C::nombreArquitecto2},
        {QStringLiteral("Arq3Nom"), &C::nombreArquitecto3},
        {QStringLiteral("Arq4Nom"), &C::nombreArquitecto4},
        {QStringLiteral("Arq1Col"), &C::colegiadoArquitecto1},
        {QStringLiteral("Arq2Col"), &C::colegiadoArquitecto2},
        {QStringLiteral("Arq3Col"), &C::colegiadoArquitecto3},
        {QStringLiteral("Arq4Col"), &C::colegiadoArquitecto4},
        {QStringLiteral("CodSoc"), &C::codigoSociedad},
        {QStringLiteral("SocNom"), &C::sociedad},
        {QStringLiteral("SocReg"), &C::numRegistro},
        {QStringLiteral("NIF"), &C::nif},
        {QStringLiteral("Domicilio"), &C::domicilio},
        {QStringLiteral("CP"), &C::codigoPostal},
        {QStringLiteral("Municipio"), &C::municipio},
        {QStringLiteral("Provincia"), &C::provincia},
        {QStringLiteral("Telefono"), &C::telefono},
        {QStringLiteral("Fax"), &C::fax},
        {QStringLiteral("TfnMovil"), &C::movil},
        {QStringLiteral("CorreoElectronico"), &C::correoElectronico},
        {QStringLiteral("PaginaWeb"), &C::paginaWeb},
        {QStringLiteral("Modulo"), &C::modulo},
        {QStringLiteral("IVA"), &C::iva},
        {QStringLiteral("IRPF"), &C::irpf},
        {QStringLiteral("AgenciaTributaria"), &C::agenciaTributaria},
    };
    return columnas;
}

const QString& nombreColumna(const ColumnaConfiguracion::Miembro& miembro)
{
    // Variants are equal when both the type and the member pointed to match, so a member finds its
    // own column only.
    for (const ColumnaConfiguracion& c : tabla()) {
        if (c.miembro == miembro)
            return c.nombre;
    }
    // Only a member added to the record and left out of the table comes here.
    throw platform::Error(platform::errors::ItemNotFound,
                          QStringLiteral("La configuración no tiene columna para ese dato"));
}

std::optional<Configuracion> leer(platform::db::Connection& conexion)
{
    const platform::db::Rows filas = conexion.query(QStringLiteral("SELECT * FROM Config"));
    if (filas.isEmpty())
        return std::nullopt;
    // Only the first row counts; guardar() leaves just one.
    const platform::db::Row& fila = filas.first();
    Configuracion configuracion;
    for (const ColumnaConfiguracion& c : tabla()) {
        const QVariant valor = fila.contains(c.nombre) ? fila.value(c.nombre) : QVariant();
        // Codes and numbers go through guardados with their column name, so that a value the
        // reader rejects can be kept; guardar() asks it again under the same name. Texts need none
        // of this, as they are taken as they read.
        ValoresGuardados& guardados = configuracion.guardados;
        std::visit(Visitante {[&](std::optional<qint32> C::*m) {
                                  configuracion.*m = guardados.leer(c.nombre, valor, &codigoGuardado);
                              },
                              [&](QString C::*m) { configuracion.*m = formatoNumeros::textoDeValor(valor); },
                              [&](std::optional<double> C::*m) {
                                  configuracion.*m = guardados.leer(c.nombre, valor, &numeroGuardado);
                              }},
                   c.miembro);
    }
    return configuracion;
}

platform::db::RecordSnapshot instantanea(platform::db::Connection& conexion)
{
    // To be taken along with the record from leer(), as guardar() passes it on as the state that
    // was read.
    return platform::db::RecordSnapshot::take(conexion, QStringLiteral("Config"));
}

const std::vector<ArquitectoConfigurado>& arquitectos()
{
    // codigo, nombre, papel and guardadoEn feed citados(); columna and uso feed
    // usosDeArquitecto(). The company is looked up as an architect like the others and differs by
    // its role.
    static const std::vector<ArquitectoConfigurado> lista = {
        {QStringLiteral("CodArq1"), &C::codigoArquitecto1, &C::nombreArquitecto1, RegistroCitado::Papel::SuTipo,
         QStringLiteral("El arquitecto 1 guardado en la configuración"), QStringLiteral("Configuración: arquitecto 1")},
        {QStringLiteral("CodArq2"), &C::codigoArquitecto2, &C::nombreArquitecto2, RegistroCitado::Papel::SuTipo,
         QStringLiteral("El arquitecto 2 guardado en la configuración"), QStringLiteral("Configuración: arquitecto 2")},
        {QStringLiteral("CodArq3"), &C::codigoArquitecto3, &C::nombreArquitecto3, RegistroCitado::Papel::SuTipo,
         QStringLiteral("El arquitecto 3 guardado en la configuración"), QStringLiteral("Configuración: arquitecto 3")},
        {QStringLiteral("CodArq4"), &C::codigoArquitecto4, &C::nombreArquitecto4, RegistroCitado::Papel::SuTipo,
         QStringLiteral("El arquitecto 4 guardado en la configuración"), QStringLiteral("Configuración: arquitecto 4")},
        {QStringLiteral("CodSoc"), &C::codigoSociedad, &C::sociedad, RegistroCitado::Papel::Sociedad,
         QStringLiteral("La sociedad guardada en la configuración"), QStringLiteral("Configuración: sociedad")},
    };
    return lista;
}

QList<RegistroCitado> citados(const Configuracion& configuracion, const Configuracion& cargada)
{
    QList<RegistroCitado> lista;
    for (const ArquitectoConfigurado& a : arquitectos()) {
        const std::optional<qint32>& codigo = configuracion.*a.codigo;
        if (!codigo)
            continue;
        // The one the window read in that box and the user kept is not one somebody picked.
        const bool guardado = cargada.*a.codigo == codigo;
        // With 7 loaded in box 1, a 7 still there carries the text of guardadoEn and a 9 carries
        // none. The comparison goes box by box, so a 7 moved to an empty box 2 counts as picked.
        lista.append({{RegistroNombrado::Tipo::Arquitecto, *codigo},
                      configuracion.*a.nombre,
                      a.papel,
                      guardado ? a.guardadoEn : QString()});
    }
    return lista;
}

bool guardar(platform::db::Connection& conexion, const Configuracion& configuracion, const Configuracion& cargada,
             platform::db::RecordSnapshot& leida, const std::function<bool()>& sobrescribir)
{
    platform::db::Params valores;
    for (const ColumnaConfiguracion& c : tabla()) {
        // An unset code or number becomes a null value and texts lose their outer spaces.
        // paraGuardar() then gets the result with the column name under which leer() registered
        // the stored value.
        QVariant valor = std::visit(Visitante {[&](std::optional<qint32> C::*m) {
                                                   return configuracion.*m ? QVariant(*(configuracion.*m)) : QVariant();
                                               },
                                               [&](QString C::*m) { return QVariant((configuracion.*m).trimmed()); },
                                               [&](std::optional<double> C::*m) {
                                                   return numeroParaGuardar(configuracion.*m);
                                               }},
                                    c.miembro);
        valores.append({c.nombre, configuracion.guardados.paraGuardar(c.nombre, std::move(valor))});
    }
    const platform::db::GeneratedStatement insercion = platform::db::insertStatement(QStringLiteral("Config"), valores);
    return guardadoConcurrente::guardar(conexion, leida, sobrescribir, [&] {
        // What the row names as it stands is written back as it is; what the window brings in
        // must exist.
        QList<RegistroNombrado> guardados;
        // Read anew, because the row may differ from cargada by now, and before the DELETE, after
        // which there would be nothing to read.
        if (const std::optional<Configuracion> actual = leer(conexion)) {
            for (const ArquitectoConfigurado& a : arquitectos()) {
                if (const std::optional<qint32>& codigo = (*actual).*a.codigo)
                    guardados.append({RegistroNombrado::Tipo::Arquitecto, *codigo});
            }
        }
        // A person who fails this check has to stop the save here, while the old row still stands.
        existenciaRegistros::comprobarNuevos(conexion, citados(configuracion, cargada), guardados);
        // Removes every row, so that the INSERT leaves exactly one. The two belong together: a
        // DELETE alone would lose the settings.
        conexion.execute(QStringLiteral("DELETE FROM Config"));
        conexion.execute(insercion.sql, insercion.params);
        return true;
    });
}

std::optional<platform::db::Row> leerArquitectoPorColegiado(platform::db::Connection& conexion,
                                                            const QString& numColegiado)
{
    // The lookup needs a number: " 1234 " searches for 1234, and "12-A" gives none without a
    // query.
    bool esNumero = false;
    const qlonglong numero = numColegiado.trimmed().toLongLong(&esNumero);
    if (!esNumero)
        return std::nullopt;
    return datosProfesionales::filaArquitectoPorColegiado(conexion, numero);
}

QStringList usosDeArquitecto(platform::db::Connection& conexion, qint32 codigo)
{
    const platform::db::Params porCodigo {{QStringLiteral(":Codigo"), codigo}};
    QStringList lineas;
    for (const ArquitectoConfigurado& a : arquitectos()) {
        // A column name cannot be bound, so it comes from the fixed table and fills both %1
        // places; the code is bound. An architect in boxes 1 and 3 gives two lines, in table
        // order.
        if (!conexion.query(QStringLiteral("SELECT %1 FROM Config WHERE %1 = :Codigo").arg(a.columna), porCodigo)
                 .isEmpty())
            lineas.append(a.uso);
    }
    return lineas;
}

void registrarUsos(Sesion& sesion)
{
    sesion.registros().nombrados.registrar(
        QStringLiteral("configuracion"), [](platform::db::Connection& conexion, const RegistroNombrado& registro) {
            // Codes are matched here without their type, so other types must be turned away first:
            // client 5 would otherwise be reported wherever architect 5 is configured.
            return registro.tipo == RegistroNombrado::Tipo::Arquitecto ? usosDeArquitecto(conexion, registro.codigo)
                                                                       : QStringList();
        });
}

} // namespace datosConfiguracion
