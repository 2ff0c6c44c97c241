/*
 * Maps forms A1 and B2 onto the history table and the print table they share. Each form has one
 * column table, built on first use, that serves to read a stored row, to compose the history row
 * and to compose the print columns. Printing goes through escribir, which gives the sheet builder
 * a callback that adds the form's own columns to a sheet. As both forms fill the same tables, each
 * stores its own TIPODOC and blanks the other's footer.
 */
#include "impresos/a1_b2/datosA1B2.h"

#include "impresos/common/tablaColumnas.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using datosImpreso::Columnas;
using platform::db::Row;
using tablaColumnas::Columna;
using tablaColumnas::Tabla;

namespace datosA1B2 {

namespace {

const QString Historico = u"datosA1B2"_s;
const QString Marca = u"X"_s;

// An unset answer yields a value too, so saving over a row replaces an earlier "X" instead of
// leaving it there.
QString marca(bool puesta)
{
    return puesta ? Marca : QString(u""_s);
}

// The yes and no columns of a question, stored and printed alike: "X" in exactly one of them, by
// the "Sí" option alone, which is read back from the yes column.
template<typename Acceso> std::vector<Columna<ImpresoA1>> pregunta(const QString& si, const QString& no, Acceso acceso)
{
    // Both columns derive from the same bool, so the pair cannot disagree: true writes "X" and
    // empty text, false the reverse. The no column has no reader, since the yes column already
    // settles the answer.
    return {
        {si,
         si,
         [acceso](const ImpresoA1& i) -> QVariant { return marca(acceso(i)); },
         {},
         [acceso, si](ImpresoA1& i, const Row& fila) {
             // Reading assigns through acceso, which therefore has to return a reference into the
             // impreso.
             acceso(i) = fila.text(si) == Marca;
         }},
        {no, no, [acceso](const ImpresoA1& i) -> QVariant { return marca(!acceso(i)); }, {}, {}},
    };
}

// Each form writes both footers, the other form's as empty text, in its history row and its sheets.
template<typename Impreso>
std::vector<Columna<Impreso>> pies(const QString& lugar, const QString& fecha, const QString& lugarOtro,
                                   const QString& fechaOtro)
{
    using namespace tablaColumnas;
    return {texto<Impreso>(lugar, lugar, campo(&Impreso::lugar)), texto<Impreso>(fecha, fecha, campo(&Impreso::fecha)),
            constante<Impreso>(lugarOtro, lugarOtro, u""_s), constante<Impreso>(fechaOtro, fechaOtro, u""_s)};
}

template<typename T> void anadir(std::vector<T>& lista, std::vector<T> mas)
{
    // mas is a by-value parameter, so its elements can be moved out without touching anything the
    // caller keeps.
    lista.insert(lista.end(), std::make_move_iterator(mas.begin()), std::make_move_iterator(mas.end()));
}

const Tabla<ImpresoA1>& tablaA1()
{
    // Built by a lambda on the first call and kept for the life of the program, so the reference
    // returned stays valid.
    static const Tabla<ImpresoA1> tabla = [] {
        std::vector<Columna<ImpresoA1>> lista = tablaColumnas::conProyecto<ImpresoA1>({});
        anadir(lista, pregunta(u"OBS1SI"_s, u"OBS1NO"_s, tablaColumnas::campo(&ImpresoA1::siGestionCobro)));
        anadir(lista, pregunta(u"OBS2SI"_s, u"OBS2NO"_s, tablaColumnas::campo(&ImpresoA1::siAutorizaEntrega)));
        lista.push_back(tablaColumnas::texto<ImpresoA1>(u"CONDICIONES"_s, u"CONDICIONES"_s,
                                                        tablaColumnas::campo(&ImpresoA1::condiciones)));
        anadir(lista, pies<ImpresoA1>(u"LUGAR_A1"_s, u"FECHA_A1"_s, u"LUGAR_B2"_s, u"FECHA_B2"_s));
        // The empty print name keeps TIPODOC out of the sheets; only the history row carries it.
        lista.push_back(tablaColumnas::constante<ImpresoA1>(u"TIPODOC"_s, {}, u"A1"_s));
        return Tabla<ImpresoA1>(std::move(lista));
    }();
    return tabla;
}

const Tabla<ImpresoB2>& tablaB2()
{
    static const Tabla<ImpresoB2> tabla = [] {
        std::vector<Columna<ImpresoB2>> lista = tablaColumnas::conProyecto<ImpresoB2>({});
        // The B2 names go first here, so the boxes feed the B2 footer and the A1 columns get the
        // empty constants.
        anadir(lista, pies<ImpresoB2>(u"LUGAR_B2"_s, u"FECHA_B2"_s, u"LUGAR_A1"_s, u"FECHA_A1"_s));
        lista.push_back(tablaColumnas::constante<ImpresoB2>(u"TIPODOC"_s, {}, u"B2"_s));
        return Tabla<ImpresoB2>(std::move(lista));
    }();
    return tabla;
}

// The builder's sheets with the columns columnasHoja gives the impreso on each of them.
template<typename Impreso, typename ColumnasHoja>
int escribir(platform::db::Connection& conexion, const Impreso& impreso, ColumnasHoja columnasHoja,
             const hojasArquitectos::Aviso& aviso)
{
    // The callback holds impreso by reference, so the builder has to run it before escribirHojas
    // returns.
    const hojasArquitectos::Formulario formulario {
        u"A1B2"_s, [&impreso, columnasHoja](platform::db::Connection&, const Row& proyecto, FilaImpresion& fila) {
            // These columns are written over what the builder has already put in the row; that is
            // how the ARQSOC of a B2 wins over the company name.
            for (const auto& [columna, valor] : columnasHoja(proyecto, impreso))
                fila.escribir(columna, valor);
        }};
    return hojasArquitectos::escribirHojas(conexion, datosImpreso::codigoRequerido(impreso.codProyecto), formulario,
                                           aviso);
}

Columnas marcasFases(const Row& proyecto)
{
    // The phases come from the project row and not from the impreso, so printing a stored impreso
    // again shows the project's present phases. With only PRYF1 and PRYF3 true the marks are "X",
    // empty, "X", empty.
    Columnas columnas;
    for (const QString& fase : {u"PRYF1"_s, u"PRYF2"_s, u"PRYF3"_s, u"PRYF4"_s})
        columnas.append({fase, marca(proyecto.flag(fase))});
    return columnas;
}

} // namespace

std::optional<ImpresoA1> leerA1(platform::db::Connection& conexion, qint32 clave)
{
    // A B2 row read through this table comes back with empty place and date, because saving a B2
    // blanks the A1 footer.
    return tablaColumnas::leer(conexion, Historico, tablaA1(), clave);
}

std::optional<ImpresoB2> leerB2(platform::db::Connection& conexion, qint32 clave)
{
    return tablaColumnas::leer(conexion, Historico, tablaB2(), clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA1& impreso, std::optional<qint32> clave)
{
    // The whole row is composed from the form's table, so an update rewrites all the form's
    // columns and not just the boxes that changed.
    return datosImpreso::guardarHistorico(conexion, Historico, tablaA1().historico(impreso), clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoB2& impreso, std::optional<qint32> clave)
{
    return datosImpreso::guardarHistorico(conexion, Historico, tablaB2().historico(impreso), clave);
}

Columnas columnasHojaA1(const Row& proyecto, const ImpresoA1& impreso)
{
    Columnas columnas = marcasFases(proyecto);
    columnas.append(tablaA1().impresion(impreso));
    return columnas;
}

Columnas columnasHojaB2(const Row& proyecto, const ImpresoB2& impreso)
{
    Columnas columnas = marcasFases(proyecto);
    columnas.append({u"ARQSOC"_s, proyecto.value(u"ARQSOC"_s)});
    columnas.append(tablaB2().impresion(impreso));
    return columnas;
}

int escribirHojas(platform::db::Connection& conexion, const ImpresoA1& impreso, const hojasArquitectos::Aviso& aviso)
{
    return escribir(conexion, impreso, columnasHojaA1, aviso);
}

int escribirHojas(platform::db::Connection& conexion, const ImpresoB2& impreso, const hojasArquitectos::Aviso& aviso)
{
    return escribir(conexion, impreso, columnasHojaB2, aviso);
}

} // namespace datosA1B2
