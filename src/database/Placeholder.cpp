namespace database { }
