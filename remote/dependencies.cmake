# Link dependencies of the connection to the product service.
target_link_libraries(remote
  PUBLIC quon_base quon_strings quon_remoting quon_serialization
  PRIVATE quon_exceptions quon_trace)
