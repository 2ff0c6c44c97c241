/*
 * Finds and prints the empty version of a form. codigoDe turns a list type and form type into a
 * code, impreso turns the code into a definition with its print tables and report, and disponible
 * and imprimir work from that definition. Ordinary forms go straight to
 * informeImpreso::imprimirEnBlanco; the end-of-works certificate empties its table and opens a
 * chooser window, and the notice adds blank name rows first.
 */
#include "lists/impresosEnBlanco.h"

#include "impresos/common/datosImpreso.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "platform/db/connection.h"
#include "shell/frmMenu.h"
#include "shell/modFunciones.h"
#include "shell/modInformes.h"
#include "shell/procedimiento.h"
#include "shell/ventanaEditor.h"

#include <QFile>
#include <QWidget>

namespace impresosEnBlanco {

namespace {

// Errors from the end-of-works path are registered under these two names.
const QString Formulario = QStringLiteral("frmBuscar");
const QString Procedimiento = QStringLiteral("generarImpresoEnBlanco");
const QString Selector = QStringLiteral("frmSeleccionarTipoCertificado");
constexpr qint16 FinDeObra = 8;
constexpr qint16 Comunicado = 13;

// The title is read as UTF-8 because it holds accented letters, which fromLatin1 would garble; the
// other texts are plain ASCII.
ImpresoEnBlanco definir(qint16 codigo, const char* tabla, const char* informe, const char* codigoInforme,
                        const char* titulo)
{
    return {codigo,
            {QString::fromLatin1(tabla)},
            QString::fromLatin1(informe),
            QString::fromLatin1(codigoInforme),
            QString::fromUtf8(titulo)};
}

// Codes must agree with those in codigoDe. Forms may share a table and differ in report, as 1 and
// 2 do with A1B2. The end-of-works entry has no report or title because the chooser does its
// printing.
const QList<ImpresoEnBlanco>& impresos()
{
    static const QList<ImpresoEnBlanco> tabla = {
        definir(1, "A1B2", "crImpresoA1", "A1", "Comunicación de encargo profesional"),
        definir(2, "A1B2", "crImpresoB2", "B2", "Compromiso de aportar licencia municipal de obras"),
        definir(3, "A2", "crImpresoA2", "A2", "Presentación de documentos"),
        definir(4, "A3", "crImpresoA3", "A3", "Costes de referencia. CR."),
        definir(5, "A4", "crImpresoA4", "A4", "Comunicación de nombramiento de dirección de obra"),
        definir(6, "A5", "crImpresoA5", "A5", "Hoja resumen de características urbanísticas"),
        definir(7, "COORDINADOR_SEGURIDAD_Y_SALUD", "crImpresoCSS", "CSS",
                "Comunicación de nombramiento de coordinador de Seg. y Salud"),
        {FinDeObra, {QStringLiteral("FinObra")}, {}, {}, {}},
        definir(9, "B1B3B4", "crImpresoB1", "B1", "Factura de honorarios profesionales"),
        definir(10, "B1B3B4", "crImpresoB3", "B3", "Retención a cuenta del I.R.P.F."),
        definir(11, "B4", "crImpresoB4", "B4", "Certificado anual de retenciones a cuenta del I.R.P.F."),
        definir(12, "CERTIFICADO", "crCertificado", "CERTIFICADO", "Certificado"),
        {Comunicado,
         {QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR"), QStringLiteral("DirectoresObra_Tmp"),
          QStringLiteral("DirectoresDeEjecucion_Tmp"), QStringLiteral("CoordinadoresSS_Tmp")},
         QStringLiteral("crImpresoComunicadoDireccionCoordinador"),
         QStringLiteral("CDC"),
         QStringLiteral("Comunicado Dirección y Coordinador")},
    };
    return tabla;
}

// The notice prints each of its three person lists with two empty lines to write names on.
void lineasEnBlanco(platform::db::Connection& conexion)
{
    const std::pair<const char*, const char*> listas[] = {{"DirectoresObra_Tmp", "DIROBRANOM"},
                                                          {"DirectoresDeEjecucion_Tmp", "DIREJECNOM"},
                                                          {"CoordinadoresSS_Tmp", "COORSSNOM"}};
    // Empty text, not Null: the blank line is a name that has not been written yet.
    const QString vacio(QLatin1String(""));
    for (const auto& [tabla, columna] : listas) {
        // Two rows in each of three tables, six inserts in all.
        for (int linea = 0; linea < 2; ++linea)
            datosImpreso::insertar(conexion, QString::fromLatin1(tabla), {{QString::fromLatin1(columna), vacio}});
    }
}

// The end-of-works certificate: its print table is emptied and the variant chooser, told that the
// maintenance list asked, prints the variant the user picks.
void imprimirFinDeObra(QWidget* desde, const ImpresoEnBlanco& impreso)
{
    frmMenu* menu = frmMenu::de(desde);
    if (!menu)
        return;
    procedimiento::CursorEspera espera;
    procedimiento::ejecutar(Formulario, Procedimiento, [&] {
        {
            // The inner block ends the transaction and the connection guard before the chooser
            // window opens.
            platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
            platform::db::Transaction transaccion(modFunciones::conexion());
            // Caught here and not left to the outer ejecutar, so that the deletion is rolled back,
            // the user is told, and the return keeps the chooser from opening over a table that
            // was not emptied.
            try {
                datosImpreso::vaciarTablas(modFunciones::conexion(), impreso.tablas);
                transaccion.commit();
            } catch (const platform::Error& error) {
                procedimiento::registrar(error, Formulario, Procedimiento);
                transaccion.rollback();
                impresos::avisoOperacionFallida(desde);
                return;
            }
        }
        QWidget* selector
            = menu->gestorVentanas().abrirOActivar(Selector, [] { return registroVentanas::crear(Selector); });
        // Set after abrirOActivar so that a chooser already open receives it too.
        selector->setProperty("Origen", QStringLiteral("FRMBUSCAR"));
        modInformes::conectar();
    });
}

} // namespace

std::optional<qint16> codigoDe(const QString& tipoLista, const QString& tipoImpreso)
{
    struct Lista
    {
        const char* tipoLista;
        const char* tipoImpreso; // nullptr: not tested
        qint16 codigo;
    };
    static const Lista listas[] = {
        {"DATOSA1B2", "A1", 1},
        {"DATOSA1B2", "B2", 2},
        {"DATOSA2", nullptr, 3},
        {"DATOSA3", nullptr, 4},
        {"DATOSA4A5", "A4", 5},
        {"DATOSA4A5", "A5", 6},
        {"DATOSCOORDINADOR_SEGURIDAD_Y_SALUD", nullptr, 7},
        {"DATOSFINOBRA", nullptr, FinDeObra},
        {"DATOSB1B3B4", "B1", 9},
        {"DATOSB1B3B4", "B3", 10},
        {"DATOSB4", nullptr, 11},
        {"DATOSCERTIFICADO", nullptr, 12},
        {"DATOSCOMUNICADO_DIRECCION_Y_COORDINADOR", nullptr, Comunicado},
    };
    // The first matching row wins, and a row with nullptr accepts any form type. "DATOSA4A5" with
    // "A5" passes over the A4 row and gives 6; with "B1" it matches nothing and gives nullopt. The
    // comparison is case-sensitive.
    for (const Lista& lista : listas) {
        if (tipoLista == QLatin1String(lista.tipoLista)
            && (!lista.tipoImpreso || tipoImpreso == QLatin1String(lista.tipoImpreso)))
            return lista.codigo;
    }
    return std::nullopt;
}

std::optional<ImpresoEnBlanco> impreso(qint16 codigo)
{
    for (const ImpresoEnBlanco& impreso : impresos()) {
        if (impreso.codigo == codigo)
            return impreso;
    }
    return std::nullopt;
}

bool disponible(const ImpresoEnBlanco& impreso)
{
    // This entry has an empty report name, so it must be decided before the resource path is
    // built; what it needs is the chooser's registration.
    if (impreso.codigo == FinDeObra)
        return registroVentanas::existe(Selector);
    // For code 3 the path is :/informes/crImpresoA2.json.
    return QFile::exists(QStringLiteral(":/informes/%1.json").arg(impreso.informe));
}

void imprimir(QWidget* desde, const ImpresoEnBlanco& impreso)
{
    // An unavailable form is ignored without a message, so a caller wanting to tell the user has
    // to ask disponible itself.
    if (!disponible(impreso))
        return;
    if (impreso.codigo == FinDeObra) {
        imprimirFinDeObra(desde, impreso);
        return;
    }
    // Only the notice passes a function that adds rows; the other forms pass an empty
    // std::function.
    informeImpreso::imprimirEnBlanco(desde, impreso.tablas, impreso.informe, impreso.codigoInforme, impreso.titulo,
                                     impreso.codigo == Comunicado ? lineasEnBlanco
                                                                  : std::function<void(platform::db::Connection&)>());
}

} // namespace impresosEnBlanco
