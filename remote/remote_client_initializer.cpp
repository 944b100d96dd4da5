// Opening the remote connection and obtaining the service's locator, with the traces of each failure.
#include "remote/remote_client_initializer.h"

#include "quon/exceptions/boundaries.h"
#include "quon/trace/trace_record.h"

namespace vesk::remote {

namespace {

// Gets the tracer and the connection factory from the root locator, then keeps one remote
// connection together with the locator it hands out. Initialize stores the endpoint and runs
// Connect, which builds both objects in locals and swaps them into the members once both calls
// have succeeded. Because the settings stay stored, Connect can be repeated without a new
// endpoint. The destructor disconnects a held connection before the members release their
// references.
void TraceSignature(quon::ITracer* tracer, const char* signature) {
  quon::TraceRecordHolder holder;
  if (!quon::TraceEnabled(&holder, tracer, quon::traceLevelDetail)) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText(signature);
  record.Submit();
}

}  // namespace

QuonRemoteClientInitializer::QuonRemoteClientInitializer(quon::IServiceLocator* rootLocator) {
  // The tracer is looked up first, so with both services absent the exception carries the tracer's
  // text. A throw skips the destructor, but members already filled still release their references.
  QUON_THROW_IF_FAILED(quon::GetInterface(rootLocator, m_tracer.Ref()), "Cannot get tracer");
  QUON_THROW_IF_FAILED(quon::GetInterface(rootLocator, m_factory.Ref()), "Cannot create connection factory");
}

QuonRemoteClientInitializer::~QuonRemoteClientInitializer() {
  TraceSignature(m_tracer.Get(), __PRETTY_FUNCTION__);
  // A disconnect failure changes nothing: the connection goes either way.
  if (m_connection) (void)m_connection->Disconnect();
}

result_t QuonRemoteClientInitializer::Initialize(const quon::types::string8_t& endpoint) {
  TraceSignature(m_tracer.Get(), __PRETTY_FUNCTION__);
  m_settings.endpoint = endpoint;
  return Connect();
}

result_t QuonRemoteClientInitializer::Connect() {
  TraceSignature(m_tracer.Get(), __PRETTY_FUNCTION__);
  quon::objptr_t<quon::remoting::IRemoteConnection> connection;
  result_t result = m_factory->CreateRemoteRpc(quon::utils::MakeAnyptr(m_settings), connection.Ref());
  if (QUON_FAILED(result)) {
    quon::TraceFailedCheck(
        m_tracer.Get(), quon::traceLevelError,
        {__FILE__, __LINE__,
         "m_factory->CreateRemoteRpc( utils::MakeAnyptr<quon::remoting::ConnectionSettings>"
         "(m_settings), connection.Ref())",
         "QUON_SUCCEEDED(_result)"},
        result, "Cannot create remote rpc");
    return result;
  }
  quon::objptr_t<quon::IServiceLocator> remoteSl;
  // On failure the early return drops the new connection through its local reference, without a
  // Disconnect call.
  result = connection->GetServiceLocator(remoteSl.Ref());
  if (QUON_FAILED(result)) {
    quon::TraceFailedCheck(
        m_tracer.Get(), quon::traceLevelError,
        {__FILE__, __LINE__, "connection->GetServiceLocator(remoteSl.Ref())", "QUON_SUCCEEDED(_result)"},
        result, "Cannot get remote service locator");
    return result;
  }
  // The previous connection and locator go when the locals do, after the new ones are in place.
  m_connection.Swap(connection);
  // Locals are destroyed in reverse order, so the old locator is released before the old
  // connection.
  m_remoteServiceLocator.Swap(remoteSl);
  return quon::sOk;
}

}  // namespace vesk::remote
