/*
 * Declares the test suite for the A1 and B2 forms, shared by the .cpp files that define its slots.
 * The base class supplies m_entorno, through which tests open windows and lists and reach the
 * database. Qt Test runs the private slots in declaration order and pairs each one with the slot
 * of the same name ending in _data, so both must be renamed together.
 */
#pragma once

#include "impresos/a1_b2/integracion.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/ventanaImpreso.h"
#include "lists/frmBuscar.h"
#include "projects/frmProyecto.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>

using testsupport::cerrarSinGuardar;
using testsupport::control;
using testsupport::imprimir;

namespace pruebasA1B2 {

// Const at namespace scope gives each .cpp that includes this header its own copy, so the
// definitions don't clash when linking.
const QString SinArquitectos = u"El proyecto seleccionado no tiene arquitectos asignados."_s;
const QString ArquitectoPerdido = u"No se han podido cargar los datos del arquitecto seleccionado"_s;

} // namespace pruebasA1B2

// TestImpresosA1B2's slots are defined by theme in tst_impresosA1B2.cpp and tst_impresosA1B2_impresion.cpp.
class TestImpresosA1B2 : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    // Hands the base a function that builds the options, not finished ones: the two SQL scripts
    // holding the test data and the function that integrates these forms.
    TestImpresosA1B2()
        : SuiteConPrograma([] {
            return testsupport::opcionesFormularios({u"municipio.sql"_s, u"a1b2.sql"_s}, integrarImpresosA1B2);
        })
    { }

private slots:
    void alta_valoresPropuestos_data();
    void alta_valoresPropuestos();
    void validacion_data();
    void validacion();
    void limites_data();
    void limites();

    void imprimir_hojas_data();
    void imprimir_hojas();
    void imprimir_bloques_data();
    void imprimir_bloques();
    void imprimir_proyectoBorrado();
    void reabrirYReimprimir_data();
    void reabrirYReimprimir();
    void cargar_filaBorrada_data();
    void cargar_filaBorrada();
    void imprimir_filaBorradaSigueImprimiendo();
    void fallo_noCambiaNada_data();
    void fallo_noCambiaNada();

    void cierre_cambios_data();
    void cierre_cambios();
    void cierre_siConFalloQuedaAbierta();

    void listas_separanA1yB2();
    void listas_borranUnaFila();
    void seleccionarProyecto_data();
    void seleccionarProyecto();
    void proyectoNuevo_devuelto_data();
    void proyectoNuevo_devuelto();
    void devolucion_ventanaCerradaNoHaceNada();
    void ventanaConservadaPorCancelar_data();
    void ventanaConservadaPorCancelar();

    void modelos_data();
    void modelos();

private:
    void compararConReferencia(const QString& nombre, const QString& obtenido);
};
