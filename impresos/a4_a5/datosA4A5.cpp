/*
 * Maps the A4 and A5 records to the history table they share, through one column table per form.
 * The same column table serves reading, storing and printing, so a field added to it reaches all
 * three.
 */
#include "impresos/a4_a5/datosA4A5.h"

#include "impresos/common/fechasProyecto.h"
#include "impresos/common/tablaColumnas.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using platform::db::Row;
using tablaColumnas::Columna;
using tablaColumnas::Tabla;

namespace datosA4A5 {

namespace {

const QString Historico = u"datosA4A5"_s;

const Tabla<ImpresoA4>& tablaA4()
{
    using namespace tablaColumnas;
    // Built on the first call and reused by later ones; being const, it cannot be changed by a
    // caller.
    static const Tabla<ImpresoA4> tabla = [] {
        std::vector<Columna<ImpresoA4>> lista = tablaColumnas::conProyecto<ImpresoA4>({});
        lista.push_back(texto<ImpresoA4>(u"LUGARVIS"_s, u"LUGARVIS"_s, campo(&ImpresoA4::lugarVisado)));
        lista.push_back(fecha<ImpresoA4>(u"FECHAVIS"_s, u"FECHAVIS"_s, campo(&ImpresoA4::fechaVisado)));
        // The first name is the history column, the second the print column. The history table
        // holds the footers of both forms and needs LUGARA4 beside LUGARA5, while each form prints
        // its own simply as LUGAR.
        lista.push_back(texto<ImpresoA4>(u"LUGARA4"_s, u"LUGAR"_s, campo(&ImpresoA4::lugar)));
        // The footer date is free text as typed, so it is a texto column, unlike the visa date.
        lista.push_back(texto<ImpresoA4>(u"FECHAA4"_s, u"FECHA"_s, campo(&ImpresoA4::fecha)));
        // No record member stands behind TIPODOC: the constant marks the row as an A4, and it has
        // no print name.
        lista.push_back(constante<ImpresoA4>(u"TIPODOC"_s, {}, u"A4"_s));
        return Tabla<ImpresoA4>(std::move(lista));
    }();
    return tabla;
}

const Tabla<ImpresoA5>& tablaA5()
{
    using namespace tablaColumnas;
    static const Tabla<ImpresoA5> tabla = [] {
        std::vector<Columna<ImpresoA5>> lista = tablaColumnas::conProyecto<ImpresoA5>({});
        lista.push_back(texto<ImpresoA5>(u"PLAMUN"_s, u"PLAMUN"_s, campo(&ImpresoA5::planeamientoMunicipio)));
        lista.push_back(fecha<ImpresoA5>(u"FAPMUN"_s, u"FAPMUN"_s, campo(&ImpresoA5::fechaAprobacionMunicipio)));
        lista.push_back(texto<ImpresoA5>(u"PLAPAR"_s, u"PLAPAR"_s, campo(&ImpresoA5::planeamientoParcela)));
        lista.push_back(fecha<ImpresoA5>(u"FAPPAR"_s, u"FAPPAR"_s, campo(&ImpresoA5::fechaAprobacionParcela)));
        lista.push_back(texto<ImpresoA5>(u"OBS"_s, u"OBS"_s, campo(&ImpresoA5::observaciones)));
        // Column numbers start at 1 and array positions at 0: i = 0 gives PLAN1 and PROY1, i = 5
        // gives PLAN6 and PROY6.
        for (int i = 0; i < ImpresoA5::NumCondiciones; ++i) {
            const QString plan = u"PLAN"_s + QString::number(i + 1);
            const QString proy = u"PROY"_s + QString::number(i + 1);
            // i is captured by value because the accessor outlives the loop. The generic parameter
            // lets one accessor take a const record or one being filled.
            lista.push_back(texto<ImpresoA5>(
                plan, plan, [i](auto& a5) -> auto& { return a5.enPlaneamiento.at(i); }));
            lista.push_back(texto<ImpresoA5>(
                proy, proy, [i](auto& a5) -> auto& { return a5.enProyecto.at(i); }));
        }
        lista.push_back(texto<ImpresoA5>(u"LUGARA5"_s, u"LUGAR"_s, campo(&ImpresoA5::lugar)));
        lista.push_back(texto<ImpresoA5>(u"FECHAA5"_s, u"FECHA"_s, campo(&ImpresoA5::fecha)));
        lista.push_back(constante<ImpresoA5>(u"TIPODOC"_s, {}, u"A5"_s));
        return Tabla<ImpresoA5>(std::move(lista));
    }();
    return tabla;
}

} // namespace

std::optional<ImpresoA4> leerA4(platform::db::Connection& conexion, qint32 clave)
{
    return tablaColumnas::leer(conexion, Historico, tablaA4(), clave);
}

std::optional<ImpresoA5> leerA5(platform::db::Connection& conexion, qint32 clave)
{
    return tablaColumnas::leer(conexion, Historico, tablaA5(), clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA4& impreso, std::optional<qint32> clave)
{
    // The project and the visa date go along with the row, because the project may take the date
    // too. The A5 has no visa date and stores its row alone.
    return fechasProyecto::guardarHistorico(conexion, Historico, tablaA4().historico(impreso), clave,
                                            fechasProyecto::Fecha::Visado, impreso.codProyecto, impreso.fechaVisado);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA5& impreso, std::optional<qint32> clave)
{
    return datosImpreso::guardarHistorico(conexion, Historico, tablaA5().historico(impreso), clave);
}

datosImpreso::Columnas columnasImpresion(const ImpresoA4& impreso)
{
    return tablaA4().impresion(impreso);
}

datosImpreso::Columnas columnasImpresion(const ImpresoA5& impreso)
{
    return tablaA5().impresion(impreso);
}

} // namespace datosA4A5
