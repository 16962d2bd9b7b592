var orvLibNo=7;
//@include orvcore.js
