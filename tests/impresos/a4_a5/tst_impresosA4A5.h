/*
 * Declares the Qt Test suite for the A4 and A5 forms, along with the expected message texts and
 * the query helper its source files share. A slot ending in _data fills a table, and Qt Test then
 * runs the slot of the same name once per row. The constructor gives the base suite a function
 * that builds the options from two SQL scripts and the forms' integration routine.
 */
#pragma once

#include "impresos/a4_a5/impresionA4.h"
#include "impresos/a4_a5/integracion.h"
#include "impresos/common/ventanaImpreso.h"
#include "lists/frmBuscar.h"
#include "platform/ui/maskeddateedit.h"
#include "projects/frmProyecto.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using platform::ui::MaskedDateEdit;
using testsupport::cerrarSinGuardar;
using testsupport::control;
using testsupport::imprimir;

namespace pruebasA4A5 {

const QString ArquitectoPerdido = u"No se han podido cargar los datos del arquitecto seleccionado"_s;
const QString ProyectoPerdido = u"No se han podido cargar los datos del proyecto asociado al impreso"_s;
// Doubles as a flag: a5_filaImpresion looks for this exact text among a row's warnings to decide
// that nothing may be stored.
const QString ProyectoDesaparecido = u"ya no existe: lo ha eliminado otro usuario. Elija otro."_s;
// Expected when the year is missing, as when a5_validacion types only 1204.
const QString FechaIncompleta = u"El año ha de estar comprendido entre 1950 y 2100"_s;

// The first column of the first row of a query, "<no row>" without one.
inline QString valor(const testsupport::FreshDatabase& baseDatos, const QString& sql)
{
    // Only the first row is read, so a query that can match several needs its own ORDER BY.
    const Rows filas = baseDatos.query(sql);
    return filas.isEmpty() ? u"<no row>"_s : textoDe(filas.first().value(0));
}

} // namespace pruebasA4A5

// TestImpresosA4A5's slots are defined by theme in tst_impresosA4A5.cpp and tst_impresosA4A5_a5.cpp.
class TestImpresosA4A5 : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestImpresosA4A5()
        : SuiteConPrograma([] {
            return testsupport::opcionesFormularios({u"municipio.sql"_s, u"a4a5.sql"_s}, integrarImpresosA4A5);
        })
    { }

private slots:
    // The pairing goes by name: renaming a slot without its _data twin leaves its QFETCH calls
    // without a table.
    void a4_hojas_data();
    void a4_hojas();
    void a4_sieteAutoresEnCadaHoja();
    void autores_data();
    void autores();
    void a4_visado_data();
    void a4_visado();
    void a4_validacion_data();
    void a4_validacion();
    void a4_devolucionConVisado_data();
    void a4_devolucionConVisado();
    void a4_proyectoNuevoConservaElVisado();
    void a4_borrarProyectoConservaElVisado();

    void a5_idaYVuelta();
    void a5_filaImpresion_data();
    void a5_filaImpresion();
    void a5_validacion_data();
    void a5_validacion();
    void a5_limites_data();
    void a5_limites();

    void cierre_cambios_data();
    void cierre_cambios();
    void ayuda_unaParaCadaVentana_data();
    void ayuda_unaParaCadaVentana();
    void listas_separanA4yA5();
    void cargar_filaBorrada_data();
    void cargar_filaBorrada();
    void devolucion_ventanaCerradaNoHaceNada();

    void modelos_data();
    void modelos();

private:
    void compararConReferencia(const QString& nombre, const QString& obtenido);
};
