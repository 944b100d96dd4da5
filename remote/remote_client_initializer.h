// The connection of velt-control to the product service: a remote connection over the framework's
// transport and the service's remote locator, held until the command has finished.
#pragma once

#include "quon/base/objptr.h"
#include "quon/remoting/connection_settings.h"
#include "quon/remoting/interfaces.h"
#include "quon/strings/string.h"

namespace vesk::remote {

class QuonRemoteClientInitializer {
 public:
  // Throws CheckResultFailedException when the root locator has no tracer or no connection factory.
  explicit QuonRemoteClientInitializer(quon::IServiceLocator* rootLocator);
  QuonRemoteClientInitializer(const QuonRemoteClientInitializer&) = delete;
  QuonRemoteClientInitializer& operator=(const QuonRemoteClientInitializer&) = delete;
  ~QuonRemoteClientInitializer();

  // Connects to `endpoint`; the transport's failure code when no connection could be made.
  result_t Initialize(const quon::types::string8_t& endpoint);
  // A failed attempt keeps an earlier connection as it was.
  result_t Connect();

  // Without a reference of its own; valid until the next successful Connect or destruction.
  quon::IServiceLocator* GetRemoteServiceLocator() const { return m_remoteServiceLocator.Get(); }

 private:
  // Declared so that destruction releases the endpoint, tracer, remote locator, connection, factory.
  quon::objptr_t<quon::remoting::IConnectionFactory> m_factory;
  quon::objptr_t<quon::remoting::IRemoteConnection> m_connection;
  quon::objptr_t<quon::IServiceLocator> m_remoteServiceLocator;
  quon::objptr_t<quon::ITracer> m_tracer;
  quon::remoting::ConnectionSettings m_settings;
};

}  // namespace vesk::remote
