/*
 * Sets up what the person tests run against: a test database, an ini file and a main window that
 * menu() builds on first use. Windows opened through abrir or mostrarSustituto are handed to the
 * main window's manager, and the caller keeps a plain pointer. Volcado copies the tables into
 * memory so that a test can edit the copy into the expected state and compare both as lines of
 * text.
 */
#include "tests/people/entorno.h"

#include "base/gestorVentanas.h"
#include "database/basedatos.h"
#include "people/integracion.h"
#include "shell/frmMenu.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

EntornoPersonas::EntornoPersonas()
{
    // The ini file is written only if the test program is valid, so esValido() answers for both.
    m_valido = m_programa.esValido() && m_programa.programa.writeIni("[Opciones]\r\ninicio=1\r\ncopia=0\r\n");
}

// Members are destroyed in reverse order of declaration, so m_listasAbiertas would go before
// m_menu. Resetting the window first keeps the list alive for the opener that appends to it.
EntornoPersonas::~EntornoPersonas()
{
    // The windows go with the main window, without their closing checks.
    m_menu.reset();
}

QString EntornoPersonas::baseDatos() const
{
    return m_programa.baseDatos.file();
}

QString EntornoPersonas::ficheroLog() const
{
    return m_programa.programa.filePath(QStringLiteral("Logs/Log.txt"));
}

void EntornoPersonas::ejecutar(const QString& sql, const platform::db::Params& parametros) const
{
    m_programa.baseDatos.execute(sql, parametros);
}

platform::db::Rows EntornoPersonas::consultar(const QString& sql, const platform::db::Params& parametros) const
{
    return m_programa.baseDatos.query(sql, parametros);
}

frmMenu& EntornoPersonas::menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<frmMenu>();
        integrarProfesionales(*m_menu);
        m_menu->establecerAbridorListas(
            [this](const PeticionLista& peticion) { m_listasAbiertas.append(peticion.tipoLista); });
        m_menu->resize(1280, 900);
        m_menu->show();
        if (!QTest::qWaitForWindowExposed(m_menu.get()))
            qWarning("The main window was not shown");
    }
    return *m_menu;
}

QWidget* EntornoPersonas::abrir(const QString& nombre, ModoVentana modo, int codigo, const QString& origen,
                                const seleccion::Receptor& receptor)
{
    ContratoEditor contrato;
    contrato.Modo = modo;
    contrato.Codigo = QString::number(codigo);
    contrato.Origen = origen;
    contrato.receptor = receptor;
    std::unique_ptr<QWidget> ventana = registroVentanas::crear(nombre);
    auto* editor = dynamic_cast<VentanaEditor*>(ventana.get());
    // A name that yields no window, or one that is not a VentanaEditor, ends here; the unique_ptr
    // destroys whatever was created.
    if (!editor)
        return nullptr;
    editor->iniciar(contrato);
    ventana->setWindowTitle(modo == ModoVentana::Alta ? QStringLiteral("Nuevo") : QStringLiteral("Modificar"));
    // The plain pointer is taken before the move, which leaves ventana empty.
    QWidget* abierta = ventana.get();
    menu().gestorVentanas().mostrar(std::move(ventana));
    return abierta;
}

QWidget* EntornoPersonas::ventana(const QString& nombre)
{
    return menu().gestorVentanas().buscar(nombre);
}

QWidget* EntornoPersonas::mostrarSustituto(std::unique_ptr<QWidget> sustituto, const QString& nombre)
{
    sustituto->setObjectName(nombre);
    QWidget* mostrado = sustituto.get();
    menu().gestorVentanas().mostrar(std::move(sustituto));
    return mostrado;
}

Volcado Volcado::de(const EntornoPersonas& entorno)
{
    Volcado volcado;
    const QStringList tablas = database::tablas();
    for (const QString& tabla : tablas) {
        auto& filas = volcado.m_tablas[tabla];
        // Rowid order fixes the positions that cambiar() takes. The table name is quoted into the
        // text because SQL cannot bind an identifier.
        const auto leidas = entorno.consultar(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabla));
        for (const auto& leida : leidas) {
            QList<std::pair<QString, QVariant>> fila;
            for (int i = 0; i < leida.count(); ++i)
                fila.append({leida.columnName(i), leida.value(i)});
            filas.append(fila);
        }
    }
    return volcado;
}

void Volcado::cambiar(const QString& tabla, int posicion, const QVariantMap& columnas)
{
    // The table and the position must already be in the dump; a wrong column name ends the run
    // through qFatal.
    auto& fila = m_tablas[tabla][posicion];
    for (auto [columna, valor] : columnas.asKeyValueRange()) {
        const auto celda
            = std::find_if(fila.begin(), fila.end(), [&columna](const auto& c) { return c.first == columna; });
        if (celda == fila.end())
            qFatal("No column %s in %s", qPrintable(columna), qPrintable(tabla));
        celda->second = valor;
    }
}

QStringList Volcado::lineas() const
{
    QStringList resultado;
    for (auto [tabla, filas] : m_tablas.asKeyValueRange()) {
        for (qsizetype i = 0; i < filas.size(); ++i) {
            QStringList celdas;
            for (const auto& [columna, valor] : filas.at(i))
                celdas.append(columna + QLatin1Char('=')
                              + (valor.isValid() ? valor.toString() : QStringLiteral("<Null>")));
            // The cells are added after the arg() calls, so a value that contains "%1" is not
            // taken for a placeholder.
            resultado.append(QStringLiteral("%1[%2] ").arg(tabla).arg(i) + celdas.join(QStringLiteral("; ")));
        }
    }
    return resultado;
}

namespace prueba {

seleccion::Receptor Pide::receptor()
{
    return seleccion::Receptor::con<seleccion::Persona>(this, [this](const seleccion::Persona& persona) {
        // The name and the joined texts go in with a single arg() call, so a name that contains
        // "%4" stays as it is.
        recibidas.append(QStringLiteral("%1 %2 '%3' [%4]")
                             .arg(persona::siglas(persona.referencia.tipo))
                             .arg(persona.codigo())
                             .arg(persona.nombre, persona.textos.join(u'|')));
    });
}

} // namespace prueba
