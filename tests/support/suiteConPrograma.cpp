/*
 * Gives each test case a new program and calls the derived suite's hooks while that program is
 * running.
 */
#include "tests/support/suiteConPrograma.h"

#include "base/sesion.h"
#include "platform/db/connection.h"

#include <QTest>

namespace testsupport {

SuiteConPrograma::SuiteConPrograma(std::function<OpcionesEntorno()> opciones)
    : m_opciones(std::move(opciones))
{ }

SuiteConPrograma::~SuiteConPrograma() = default;

void SuiteConPrograma::init()
{
    // The options function is called again for each case.
    m_entorno = std::make_unique<EntornoPrograma>(m_opciones());
    QVERIFY(m_entorno->esValido());
    m_entorno->menu();
    prepararCaso();
}

void SuiteConPrograma::cleanup()
{
    terminarCaso();
    // No window's save transaction is left open on the shared connection.
    const int transacciones = m_entorno ? m_entorno->sesion.conexion().transactionDepth() : 0;
    // Ends the program before the comparison, because a failing QCOMPARE returns at once and would
    // leave it alive.
    m_entorno.reset();
    QCOMPARE(transacciones, 0);
}

} // namespace testsupport
