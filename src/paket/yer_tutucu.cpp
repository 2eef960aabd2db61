// The package layer: the built-in package, the HTTPS client, the version endpoint.
