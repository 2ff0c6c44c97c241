#pragma once

#include "impresos/certificates/datosComunicado.h"
#include "impresos/certificates/frmDatosImpreso_ComunicadoDireccionCoordinador.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "lists/frmBuscar.h"
#include "platform/ui/textlimit.h"
#include "tests/impresos/certificates/ayudasCertificados.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QRadioButton>
#include <QTabWidget>

namespace pruebasComunicado {

const QString Ventana = u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s;
const QString Formulario = u"ComunicadoDireccionCoordinador"_s;
const QString AvisoObra = u"No se han podido obtener los datos del director de Obra"_s;
const QString AvisoCoordinador = u"No se han podido obtener los datos del coordinador de Seguridad y Salud"_s;
const QString AvisoProyecto = u"No se han podido cargar los datos del proyecto asociado al impreso"_s;
const QString Fecha = u"5 de mayo de 2025"_s;

constexpr qint32 Guardado = 7;

// A person of a list as the tests write it: "K4", of the list's kind, or, for a coordinator,
// "K4:AT" with the kind's letters as stored.
inline PersonaComunicado personaDe(const QString& texto, TipoPersona tipoLista = TipoPersona::Arquitecto)
{
    const QStringList partes = texto.split(u':');
    const QString siglas = partes.value(1);
    return {{persona::tipoDeSiglas(siglas).value_or(tipoLista), partes.at(0).mid(1).toInt()}, QString(), siglas};
}

inline QList<PersonaComunicado> personas(const QStringList& textos, TipoPersona tipoLista = TipoPersona::Arquitecto)
{
    QList<PersonaComunicado> lista;
    for (const QString& texto : textos)
        lista.append(personaDe(texto, tipoLista));
    return lista;
}

} // namespace pruebasComunicado

// TestComunicado's slots are defined by theme in tst_comunicado.cpp and tst_comunicado_cierre.cpp.
class TestComunicado : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestComunicado()
        : SuiteConPrograma(opcionesCertificados)
    { }

private slots:
    void imprimirNuevo_data();
    void imprimirNuevo();
    void bloqueClienteRepresentante_data();
    void bloqueClienteRepresentante();
    void personasNoHalladas_data();
    void personasNoHalladas();
    void reabrir_conAvisos();
    void abrirBorrado_avisoYVacio();
    void quitar_data();
    void quitar();
    void validacion_data();
    void validacion();
    void cierre_data();
    void cierre();
    void cierre_siGuardaTodo_data();
    void cierre_siGuardaTodo();
    void fallo_dejaTodoComoEstaba_data();
    void fallo_dejaTodoComoEstaba();
    void altaFallida_sigueSiendoAlta_data();
    void altaFallida_sigueSiendoAlta();
    void borradoEntretanto_avisaEImprime();
    void borrarDesdeLaLista();
    void enBlancoDesdeLaLista();

private:
    frmDatosImpreso_ComunicadoDireccionCoordinador* nueva();
    frmDatosImpreso_ComunicadoDireccionCoordinador* guardada();
    void elegirProyecto(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, const QString& clave);
    void anadir(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, const QString& persona);
    void quitarFila(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, int fila);
    // The column of every row of a table in the order the rows were written, Null as "<Null>".
    QStringList columna(const QString& tabla, const QString& nombre, const QString& donde = {}) const;
    // Every stored table of the notice and every print table, as text: what a failure must leave.
    QString estadoTablas() const;
    static QStringList filasLista(const QTreeView* lista);

    void prepararCaso() override;
};
