#ifndef ORVANE_PROTOMODELREPOSITORY_H
#define ORVANE_PROTOMODELREPOSITORY_H

#include <string>

// A model type repository. Filled in with the core data model.
class CLProtoModelRepository {
public:
    CLProtoModelRepository() = default;
    virtual ~CLProtoModelRepository() = default;

    std::string RepositoryPathAndFileName = "Untitled";
};

#endif
