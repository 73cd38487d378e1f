#ifndef TARVELIN_INTERPRETER_BUILDER_MODELBUILDER_H
#define TARVELIN_INTERPRETER_BUILDER_MODELBUILDER_H

// What the `model` command creates: the object that fills the Domain and,
// while it lives, owns the model-building commands of the interpreter.

class Domain;

class ModelBuilder {
public:
    explicit ModelBuilder(Domain &domain);
    virtual ~ModelBuilder();

    ModelBuilder(const ModelBuilder &) = delete;
    ModelBuilder &operator=(const ModelBuilder &) = delete;

    // What the `build` command runs; 0 on success.
    virtual int build() = 0;

protected:
    Domain &getDomain() const { return theDomain; }

private:
    Domain &theDomain;
};

#endif
